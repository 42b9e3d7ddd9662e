#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace telvar {

// A reply is the raw bytes of one read. The modem's answers are texts: searches in a reply stop
// at its first zero byte, as they would in a C string.
std::string_view ReplyText(std::string_view reply);

// True when needle occurs in the text of the reply (exact, case-sensitive).
bool ReplyHolds(std::string_view reply, std::string_view needle);

// The value of one hexadecimal digit, either case; nothing for any other character.
std::optional<unsigned> HexDigitValue(char c);

// The value of the two hexadecimal digits at position pos of text; nothing when the text is too
// short or either character is not a hexadecimal digit.
std::optional<unsigned> HexByteAt(std::string_view text, std::size_t pos);

}  // namespace telvar
