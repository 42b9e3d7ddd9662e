#include "link/byte_escape.h"

namespace telvar {
namespace {

char EscapeName(char c) {
    switch (c) {
        case '\r':
            return 'r';
        case '\n':
            return 'n';
        case '\t':
            return 't';
        default:
            return c;  // '\\' and '"' stand for themselves after the backslash
    }
}

void AppendHex(std::string& text, unsigned char byte) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    text += "\\x";
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0xF];
}

// named: the characters written as a backslash and a name rather than in hexadecimal.
std::string Escape(std::string_view bytes, std::string_view named) {
    std::string escaped;
    escaped.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c != '\0' && named.find(c) != std::string_view::npos) {
            escaped += '\\';
            escaped += EscapeName(c);
        } else if (byte < 0x20 || byte > 0x7E) {
            AppendHex(escaped, byte);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string EscapeBytes(std::string_view bytes) {
    return Escape(bytes, "\r\n\\");
}

std::string ControlCharactersShown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control =
            (byte < 0x20 && c != '\r' && c != '\n' && c != '\t') || (byte >= 0x7F && byte < 0xA0);
        if (control) {
            AppendHex(shown, byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string QuotedBytes(std::string_view bytes) {
    return '"' + Escape(bytes, "\r\n\t\\\"") + '"';
}

}  // namespace telvar
