#include "pages/text_entry_rules.h"

#include <algorithm>

namespace telvar {
namespace {

constexpr char32_t kLatin1End = 0xFF;

bool IsLineBreak(char32_t character) {
    return character == U'\r' || character == U'\n';
}

// C0 and C1 controls, delete included.
bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

std::u16string_view WithoutTrailingLineBreak(std::u16string_view text) {
    if (text.ends_with(u"\r\n")) {
        text.remove_suffix(2);
    } else if (!text.empty() && IsLineBreak(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

bool FieldTakesCharacter(char32_t character, FieldLines lines) {
    if (character > kLatin1End) {
        return false;
    }
    if (IsControl(character)) {
        return lines == FieldLines::kSeveral && IsLineBreak(character);
    }
    return true;
}

std::optional<std::size_t> FirstRefusedCharacter(std::string_view latin1, FieldLines lines) {
    for (std::size_t i = 0; i < latin1.size(); ++i) {
        if (!FieldTakesCharacter(static_cast<unsigned char>(latin1[i]), lines)) {
            return i;
        }
    }
    return std::nullopt;
}

Insertion FindInsertion(std::u16string_view before, std::u16string_view after, std::size_t cursor) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const Insertion shortest{prefix, after.size() - suffix};
    if (cursor > after.size()) {
        return shortest;
    }
    const std::u16string_view tail = after.substr(cursor);
    if (!before.ends_with(tail)) {
        return shortest;
    }
    // As far left as the unchanged start and the unchanged tail allow.
    const std::size_t begin = std::min({prefix, cursor, before.size() - tail.size()});
    if (cursor - begin != shortest.end - shortest.begin) {
        return shortest;
    }
    return {begin, cursor};
}

std::optional<std::u16string> TakeInsertion(std::u16string_view inserted, FieldLines lines) {
    if (lines == FieldLines::kOne) {
        inserted = WithoutTrailingLineBreak(inserted);
    }
    const bool taken = std::all_of(inserted.begin(), inserted.end(), [lines](char16_t character) {
        return FieldTakesCharacter(character, lines);
    });
    if (!taken) {
        return std::nullopt;
    }
    return std::u16string(inserted);
}

bool GrowsBeyondLimit(std::size_t beforeSize, std::size_t afterSize, int maxChars) {
    return maxChars >= 0 && afterSize > static_cast<std::size_t>(maxChars) &&
           afterSize > beforeSize;
}

}  // namespace telvar
