#include "option_value.h"

#include <CLI/CLI.hpp>

namespace telvar::cli {

std::optional<std::string> Given(const CLI::Option* option, const std::string& value) {
    if (option == nullptr || option->count() == 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace telvar::cli
