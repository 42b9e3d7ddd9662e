#pragma once

#include <string>
#include <string_view>

namespace telvar {

// Bytes of the modem traffic as readable text, C-style: "\r", "\n", "\\", and "\xHH" for every
// other byte outside printable ASCII.
std::string EscapeBytes(std::string_view bytes);

// The same in double quotes, with "\t" and "\"" named too, for logs where a value must show where
// it starts and ends.
std::string QuotedBytes(std::string_view bytes);

// Text from the modem as it may reach a terminal: every control character (C0 but carriage
// return, line feed and tab; DEL; C1) as "\xHH", so that no escape sequence in an answer can act
// on the terminal; every other byte as it is.
std::string ControlCharactersShown(std::string_view text);

}  // namespace telvar
