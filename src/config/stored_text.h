#pragma once

#include <string>
#include <string_view>

namespace telvar {

// How free texts survive a one-line "key=value" file.

// Carriage return becomes backslash r, line feed backslash n; nothing else changes. For a text
// that is already in the stored form but for its line breaks (a provisioning sheet's cell).
std::string EscapeLineBreaks(std::string_view text);
// The stored form of a text that keeps its line breaks: carriage return becomes backslash r, line
// feed backslash n, and a backslash two where it would otherwise be read as an escape (before r,
// n, a backslash or a line break), so that "C:\new" comes back as it was. Any other backslash
// stays single, so that a file written elsewhere ("C:\data\q") saves as it was read.
std::string EscapeStoredText(std::string_view text);
// Left to right: two backslashes become one, backslash r and backslash n the control characters;
// any other backslash stays as it is. Files written before backslashes were doubled read as
// they always did, but for a doubled backslash, which they rarely hold.
std::string UnescapeStoredText(std::string_view text);
// Carriage returns and line feeds become spaces, so that a value can never end its line early.
std::string FlattenLineBreaks(std::string_view text);
// The reader trims blanks around a value and drops one pair of matching outer quotes; a value
// that would lose something that way is wrapped in double quotes, which the reader removes again.
std::string QuoteIfReadingAltersIt(std::string text);

}  // namespace telvar
