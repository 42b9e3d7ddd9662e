#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace telvar::cli {

// A document as telvar-cli prints it: indented, all in ASCII (every other character and every
// control character as a \u escape), so that nothing in it can act on a terminal. A name that is
// not UTF-8 (a device path can be any bytes) shows U+FFFD where it is broken instead of ending
// the document.
template <class Json>
std::string JsonText(const Json& document) {
    return document.dump(2, ' ', true, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace telvar::cli
