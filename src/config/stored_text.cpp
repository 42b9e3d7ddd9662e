#include "config/stored_text.h"

#include "config/profile_syntax.h"

namespace telvar {

std::string EscapeLineBreaks(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string UnescapeLineBreaks(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape =
            text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'n');
        if (escape) {
            plain += text[i + 1] == 'r' ? '\r' : '\n';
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
