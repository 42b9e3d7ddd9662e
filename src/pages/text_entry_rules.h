#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace telvar {

// What the wizard's text fields and a provisioning sheet's cells take: only what a configuration
// file holds as one byte (Latin-1) and the modem can carry. A control character in a phone number
// or an AT string would end the modem's command line early, or start another; only the
// multi-line texts (the description and the ID message) keep carriage returns and line feeds.

enum class FieldLines {
    kOne,      // phone numbers, the AT string, the ACK message, the terminal's command
    kSeveral,  // the description, the ID message
};

// Whether a field of that kind takes the character (a Unicode code point, or a Latin-1 byte).
bool FieldTakesCharacter(char32_t character, FieldLines lines);

// The position of the first character of a Latin-1 text that a field of that kind refuses.
std::optional<std::size_t> FirstRefusedCharacter(std::string_view latin1, FieldLines lines);

// Where a change put its text: after[begin, end) replaced a stretch of before. cursor is where
// the change left the cursor in after, the end of what was put in when the user typed, pasted or
// dropped it; it tells apart the places a plain comparison cannot ("2" and a line break pasted
// after the "1" of "12" gives "12\n2", which also reads as a line break and "2" put in after
// "12"). Where the cursor does not fit the change, the shortest stretch is taken.
struct Insertion {
    std::size_t begin = 0;
    std::size_t end = 0;
};
Insertion FindInsertion(std::u16string_view before, std::u16string_view after, std::size_t cursor);

// What a field takes of a text put into it: a one-line field drops a single line break at its
// end (a spreadsheet copies a cell with one). Nothing when the field refuses the text as a whole:
// a character it does not take, a line break inside a one-line text.
std::optional<std::u16string> TakeInsertion(std::u16string_view inserted, FieldLines lines);

// Whether a change from a text of beforeSize to one of afterSize breaks the limit. Only growth
// counts: a text that is already longer (set by the program) still takes deletions.
bool GrowsBeyondLimit(std::size_t beforeSize, std::size_t afterSize, int maxChars);

}  // namespace telvar
