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

}  // namespace telvar
