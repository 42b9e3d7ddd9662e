#pragma once

#include <string>
#include <string_view>

namespace telvar {

// Appends to a hex record (a letter, then pairs of hexadecimal digits) the 8-bit sum of its data
// bytes as two upper-case digits, and "\r\n" when addLineEnd is set. The sum is not negated.
std::string FrameHexRecord(std::string_view record, bool addLineEnd);

}  // namespace telvar
