#pragma once

#include <string>
#include <string_view>

namespace telvar {

// The text without the spaces, tabs, line ends, vertical tabs and form feeds at its end.
inline std::string WithoutTrailingWhiteSpace(std::string_view text) {
    const std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

}  // namespace telvar
