#include "link/hex_record_frame.h"

#include <cstdio>

namespace telvar {
namespace {

// Reads the leading hexadecimal digits of a pair the way strtoul would: a pair that is not
// hexadecimal adds what its leading digits say, or nothing.
unsigned PairValue(std::string_view pair) {
    unsigned value = 0;
    for (const char c : pair) {
        if (c >= '0' && c <= '9') {
            value = value * 16 + static_cast<unsigned>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            value = value * 16 + static_cast<unsigned>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            value = value * 16 + static_cast<unsigned>(c - 'a' + 10);
        } else {
            break;
        }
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
