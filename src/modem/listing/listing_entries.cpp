/*
 * Turns the words of a listing into entries by taking them off the front of a string view one at a
 * time. ReadEntryWord repeats TakeEntry until the word is used up, and the first piece that fits
 * no form rejects the whole word. ReadEntryWords and ReadNamedEntry build such words and hand them
 * to it, so one set of rules covers the different layouts. AddEntry puts an entry into a profile
 * and reports contradictions. ReadModulation stands apart and splits its fields at commas.
 */
#include "modem/listing/listing_entries.h"

#include <charconv>

#include "link/reply_text.h"
#include "modem/listing/listing_text.h"

namespace telvar {
namespace {

// Bounds register values, command numbers and modulation fields alike; a larger number counts as
// unreadable and is not clamped.
constexpr int kLargestValue = 65535;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsCapitalHex(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F');
}

bool IsPrefix(char c) {
    return c == '&' || c == '\\' || c == '%';
}

std::optional<int> Decimal(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12x"; a number too large for an int comes back as an error.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        value > kLargestValue) {
        return std::nullopt;
    }
    return value;
}

// A register's value at the start of text: hexadecimal digits ending in "H", else decimal
// digits. Advances text past it.
std::optional<int> TakeValue(std::string_view& text) {
    std::size_t hex = 0;
    // The hexadecimal run is scanned first because only the "H" after it tells the base: "40H" is
    // 64, "002" is 2. In "12E1" no "H" follows, so the decimal branch takes 12 and leaves "E1" for
    // the next entry.
    while (hex < text.size() && IsCapitalHex(text[hex])) {
        ++hex;
    }
    if (hex > 0 && hex < text.size() && text[hex] == 'H') {
        int value = 0;
        for (std::size_t i = 0; i < hex; ++i) {
            value = value * 16 + static_cast<int>(*HexDigitValue(text[i]));
            // Checked after each digit, so a long run of digits cannot overflow the int.
            if (value > kLargestValue) {
                return std::nullopt;
            }
        }
        text.remove_prefix(hex + 1);
        return value;
    }
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits])) {
        ++digits;
    }
    const auto value = Decimal(text.substr(0, digits));
    text.remove_prefix(digits);
    return value;
}

std::size_t DigitsAt(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - from;
}

std::optional<ListingEntry> TakeRegister(std::string_view& text) {
    const std::size_t digits = DigitsAt(text, 1);
    // The separator is required, so a bare "S0" is no entry. For "S00:002" digits is 2, text[3] is
    // the colon and the value starts at offset 4.
    if (digits == 0 || digits > 3 || 1 + digits >= text.size() ||
        (text[1 + digits] != ':' && text[1 + digits] != '=')) {
        return std::nullopt;
    }
    const auto index = Decimal(text.substr(1, digits));
    text.remove_prefix(2 + digits);
    // On failure from here on, text has already been advanced; ReadEntryWord copes by dropping the
    // whole word.
    const auto value = TakeValue(text);
    if (!index || !value) {
        return std::nullopt;
    }
    return ListingEntry{"", *index, *value};
}

std::optional<ListingEntry> TakeCommand(std::string_view& text) {
    // front() needs a text that is not empty, which the loop in ReadEntryWord ensures.
    const std::size_t letter = IsPrefix(text.front()) ? 1 : 0;
    if (letter >= text.size() || !IsCapital(text[letter])) {
        return std::nullopt;
    }
    const std::size_t digits = DigitsAt(text, letter + 1);
    if (digits == 0 || digits > 3) {
        return std::nullopt;
    }
    // One to three digits make at most 999, so Decimal has a value to dereference. "&K3E1" gives
    // "&K" with 3 and leaves "E1".
    const auto value = Decimal(text.substr(letter + 1, digits));
    ListingEntry entry{std::string(text.substr(0, letter + 1)), 0, *value};
    text.remove_prefix(letter + 1 + digits);
    return entry;
}

std::optional<ListingEntry> TakeEntry(std::string_view& text) {
    // A leading "S" means a register; "&S1" starts with its prefix and goes to TakeCommand.
    return text.front() == 'S' ? TakeRegister(text) : TakeCommand(text);
}

}  // namespace

std::optional<std::vector<ListingEntry>> ReadEntryWord(std::string_view word) {
    std::vector<ListingEntry> entries;
    while (!word.empty()) {
        const auto entry = TakeEntry(word);
        if (!entry) {
            return std::nullopt;
        }
        entries.push_back(*entry);
    }
    if (entries.empty()) {
        return std::nullopt;
    }
    return entries;
}

std::optional<std::vector<ListingEntry>> ReadEntryWords(std::string_view text, bool strict) {
    const std::vector<std::string_view> words = Words(text);
    std::vector<ListingEntry> entries;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string word(words[i]);
        // A prefix that is the last word has nothing to join and counts as a word in another form.
        if (word.size() == 1 && IsPrefix(word[0]) && i + 1 < words.size()) {
            word += words[++i];
        }
        if (const auto read = ReadEntryWord(word)) {
            entries.insert(entries.end(), read->begin(), read->end());
        } else if (strict) {
            return std::nullopt;
        }
    }
    // A text without words gives an empty list rather than nothing, even with strict.
    return entries;
}

// "E", "&K", "\N", "%C", or a register's "S" and number.
bool IsBareName(std::string_view name) {
    if (name.size() > 1 && name.front() == 'S') {
        return DigitsAt(name, 1) == name.size() - 1;
    }
    // A lone "S" passes here as a plain letter, but ReadNamedEntry then builds "S:5" from it,
    // which TakeRegister refuses.
    const std::size_t letter = !name.empty() && IsPrefix(name.front()) ? 1 : 0;
    return name.size() == letter + 1 && IsCapital(name[letter]);
}

std::optional<ListingEntry> ReadNamedEntry(std::string_view name, std::string_view value) {
    name = Trimmed(name);
    value = Trimmed(value);
    if (!IsBareName(name) || value.empty() || !IsDigit(value.front())) {
        return std::nullopt;
    }
    const std::string word =
        std::string(name) + (name.front() == 'S' ? ":" : "") + std::string(value);
    // "S0" and "40H" become "S0:40H", value 64. A value such as "3E1" would bring in a second
    // entry, hence the size check.
    const auto entries = ReadEntryWord(word);
    if (!entries || entries->size() != 1) {
        return std::nullopt;
    }
    return entries->front();
}

std::optional<ReportedModulation> ReadModulation(std::string_view fields) {
    std::vector<std::string_view> parts;
    // The "<=" lets a trailing comma yield an empty last field, which is then refused instead of
    // being overlooked.
    for (std::size_t start = 0; start <= fields.size();) {
        const std::size_t comma = std::min(fields.find(',', start), fields.size());
        parts.push_back(Trimmed(fields.substr(start, comma - start)));
        start = comma + 1;
    }
    if (parts.size() != 4 && parts.size() != 6) {
        return std::nullopt;
    }
    std::vector<int> numbers;
    // With six fields the last two must be numbers as well, though only the first three numbers
    // are kept.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto number = Decimal(parts[i]);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    if (parts[0].empty() || Words(parts[0]).size() != 1) {
        return std::nullopt;
    }
    return ReportedModulation{std::string(parts[0]), numbers[0], numbers[1], numbers[2]};
}

bool AddEntry(ActiveProfile& profile, const ListingEntry& entry) {
    if (entry.command.empty()) {
        // emplace does not overwrite, so the first value stays and where points to it: the same
        // value again is accepted, another one returns false.
        const auto [where, added] = profile.registers.emplace(entry.registerIndex, entry.value);
        return added || where->second == entry.value;
    }
    const auto [where, added] = profile.commands.emplace(entry.command, entry.value);
    return added || where->second == entry.value;
}

}  // namespace telvar
