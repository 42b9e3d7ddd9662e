#include "config/stored_text.h"

#include <optional>

#include "config/profile_syntax.h"

namespace telvar {
namespace {

// Whether a backslash stored as it is before next would be read as the start of an escape: before
// r, n or a backslash, and before a line break, whose own escape starts with one.
bool StartsAnEscapeBefore(char next) {
    return next == 'r' || next == 'n' || next == '\\' || next == '\r' || next == '\n';
}

// The escape of the character at i, or nothing for one stored as it is.
std::string_view EscapeOf(std::string_view text, std::size_t i, bool backslashes) {
    switch (text[i]) {
        case '\r':
            return "\\r";
        case '\n':
            return "\\n";
        case '\\':
            return backslashes && i + 1 < text.size() && StartsAnEscapeBefore(text[i + 1])
                       ? "\\\\"
                       : std::string_view();
        default:
            return {};
    }
}

std::string Escape(std::string_view text, bool backslashes) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view escape = EscapeOf(text, i, backslashes);
        if (escape.empty()) {
            escaped += text[i];
        } else {
            escaped += escape;
        }
    }
    return escaped;
}

// The character an escape stands for, or nothing for a backslash that escapes nothing.
std::optional<char> Unescaped(char escaped) {
    switch (escaped) {
        case 'r':
            return '\r';
        case 'n':
            return '\n';
        case '\\':
            return '\\';
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string EscapeLineBreaks(std::string_view text) {
    return Escape(text, false);
}

std::string EscapeStoredText(std::string_view text) {
    return Escape(text, true);
}

std::string UnescapeStoredText(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::optional<char> escaped =
            text[i] == '\\' && i + 1 < text.size() ? Unescaped(text[i + 1]) : std::nullopt;
        if (escaped) {
            plain += *escaped;
            ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::string FlattenLineBreaks(std::string_view text) {
    std::string flat(text);
    for (char& c : flat) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return flat;
}

std::string QuoteIfReadingAltersIt(std::string text) {
    if (text.empty()) {
        return text;
    }
    const bool blankAround = IsBlank(text.front()) || IsBlank(text.back());
    const bool quotedAround = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                              text.back() == text.front();
    if (blankAround || quotedAround) {
        return '"' + text + '"';
    }
    return text;
}

}  // namespace telvar
