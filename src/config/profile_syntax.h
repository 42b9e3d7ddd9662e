#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace telvar {

// The line grammar of initialisation files, shared by every reader and writer so that they can
// never disagree about what a line is.

// Blanks are what surrounds names and values without belonging to them.
bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimTrailingSpaces(std::string_view text);

// Section and key names match whatever their ASCII letter case.
bool NamesEqual(std::string_view a, std::string_view b);
std::uint32_t NameHash(std::string_view name, std::uint32_t seed);

// One physical line: [begin, contentEnd) is its text, [contentEnd, next) its line end (CRLF, LF,
// CR, or nothing on a last line without one).
struct LineSpan {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t next = 0;
    bool HasLineEnd() const { return next > contentEnd; }
};

LineSpan LineAt(std::string_view bytes, std::size_t begin);

enum class LineKind { kOther, kComment, kSection, kKey };

// What a line means: for a section header its trimmed name; for a key line its trimmed key and
// its value, trimmed and with one pair of matching outer quotes removed.
struct ProfileLine {
    LineKind kind = LineKind::kOther;
    std::string_view name;
    std::string_view value;
};

ProfileLine ParseLine(std::string_view line);

// The value of an integer key: blanks, one sign, decimal digits, wrapped to 32 bits.
std::uint32_t ParseProfileInt(std::string_view text);

}  // namespace telvar
