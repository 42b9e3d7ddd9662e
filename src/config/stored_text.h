#pragma once

#include <string>
#include <string_view>

namespace telvar {

// How free texts survive a one-line "key=value" file.

// Carriage return becomes backslash r, line feed backslash n; nothing else changes.
std::string EscapeLineBreaks(std::string_view text);
// Left to right: backslash r and backslash n become the control characters; any other
// backslash stays as it is.
std::string UnescapeLineBreaks(std::string_view text);
// Carriage returns and line feeds become spaces, so that a value can never end its line early.
std::string FlattenLineBreaks(std::string_view text);
// The reader trims blanks around a value and drops one pair of matching outer quotes; a value
// that would lose something that way is wrapped in double quotes, which the reader removes again.
std::string QuoteIfReadingAltersIt(std::string text);

}  // namespace telvar
