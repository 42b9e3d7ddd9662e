#pragma once

#include <optional>
#include <string>

namespace CLI {
class Option;
}

namespace telvar::cli {

// The value of an option when the command line gave it, even an empty one.
std::optional<std::string> Given(const CLI::Option* option, const std::string& value);

}  // namespace telvar::cli
