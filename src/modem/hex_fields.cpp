#include "modem/hex_fields.h"

#include <algorithm>

namespace telvar {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendDigits(std::string& text, int value, int digitCount) {
    for (int shift = (digitCount - 1) * 4; shift >= 0; shift -= 4) {
        text += kHexDigits[(value >> shift) & 0xF];
    }
}

}  // namespace

int ClampToField(long long value, int fieldMax) {
    return static_cast<int>(std::clamp<long long>(value, 0, fieldMax));
}

void AppendHexByte(std::string& text, long long value) {
    AppendDigits(text, ClampToField(value, kByteFieldMax), 2);
}

void AppendHexWord(std::string& text, long long value) {
    AppendDigits(text, ClampToField(value, kWordFieldMax), 4);
}

}  // namespace telvar
