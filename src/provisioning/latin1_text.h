#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace telvar {

// Why a UTF-8 text has no Latin-1 form: a character beyond it (shown as "U+20AC '€'"), or bytes
// that are not UTF-8 at all.
struct NotLatin1 {
    std::string reason;
};

// The Latin-1 bytes of a UTF-8 text, the single-byte set configuration files are written in.
std::variant<std::string, NotLatin1> Utf8ToLatin1(std::string_view utf8);

// The UTF-8 form of Latin-1 bytes: every byte is the character of its own number, so that any
// bytes (a modem's answer, line noise included) have one.
std::string Latin1ToUtf8(std::string_view latin1);

bool IsUtf8(std::string_view text);

// The UTF-8 form of a Windows-1252 text, as spreadsheets in Western European locales save their
// sheets; nothing when the text holds one of the five bytes the set leaves undefined.
std::optional<std::string> Windows1252ToUtf8(std::string_view text);

}  // namespace telvar
