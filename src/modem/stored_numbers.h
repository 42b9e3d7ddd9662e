#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace telvar {

// The two telephone numbers a modem lists in its answer to "AT&V", on one line that reads
// "0=<first> ... 1=<second>".
struct StoredNumbers {
    std::string phoneNumber1;
    std::string phoneNumber2;
    bool operator==(const StoredNumbers&) const = default;
};

// Nothing when the answer has no "0=", or no "1=" on the same line after it: the numbers then
// stay as they are. The first number leaves out the one character before "1="; both lose
// trailing white space.
std::optional<StoredNumbers> ParseStoredNumbers(std::string_view profileListing);

}  // namespace telvar
