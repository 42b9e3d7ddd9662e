#include "link/hex_record_frame.h"

#include <cstdio>

#include "link/reply_text.h"

namespace telvar {
namespace {

// Reads the leading hexadecimal digits of a pair the way strtoul would: a pair that is not
// hexadecimal adds what its leading digits say, or nothing.
unsigned PairValue(std::string_view pair) {
    unsigned value = 0;
    for (const char c : pair) {
        const std::optional<unsigned> digit = HexDigitValue(c);
        if (!digit) {
            break;
        }
        value = value * 16 + *digit;
    }
    return value;
}

}  // namespace

std::string FrameHexRecord(std::string_view record, bool addLineEnd) {
    unsigned sum = 0;
    for (std::size_t i = 1; i < record.size(); i += 2) {
        sum += PairValue(record.substr(i, 2));
    }
    char digits[3];
    std::snprintf(digits, sizeof digits, "%2.2X", sum % 256);
    std::string framed(record);
    framed += digits;
    if (addLineEnd) {
        framed += "\r\n";
    }
    return framed;
}

}  // namespace telvar
