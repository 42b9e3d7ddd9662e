#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace telvar {

// Sends a label to a CUPS printer with "lp -d PRINTER FILE", run without a shell, so that no
// name can be taken for a command; the problem when lp cannot be run or does not succeed.
std::optional<std::string> PrintLabel(const std::string& printer,
                                      const std::filesystem::path& file);

}  // namespace telvar
