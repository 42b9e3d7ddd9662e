#pragma once

#include <string>

namespace telvar {

// Record fields are fixed-width upper-case hexadecimal. A value outside a field's range (only a
// hand-edited configuration file can hold one) is clamped into it, so that every record keeps the
// length the microcontroller expects.
inline constexpr int kByteFieldMax = 0xFF;
inline constexpr int kWordFieldMax = 0xFFFF;

int ClampToField(long long value, int fieldMax);

// Appends the value as two digits, clamped to 0..255.
void AppendHexByte(std::string& text, long long value);

// Appends the value as four digits, most significant first, clamped to 0..65535.
void AppendHexWord(std::string& text, long long value);

}  // namespace telvar
