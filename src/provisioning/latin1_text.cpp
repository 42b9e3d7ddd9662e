#include "provisioning/latin1_text.h"

#include <cstdint>
#include <cstdio>

namespace telvar {
namespace {

// One character decoded from the front of text; size 0 when the bytes there are not UTF-8.
struct Decoded {
    std::uint32_t codePoint = 0;
    std::size_t size = 0;
};

Decoded DecodeFront(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // The text must not be empty.
    const std::uint8_t lead = byte(0);
    std::size_t size = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
        return {lead, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        value = lead & 0x07;
    } else {
        // A continuation byte in lead position, or a lead of 0xF8 and above.
        return {};
    }
    if (text.size() < size) {
        return {};
    }
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        // For é, the bytes C3 A9 give 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[size] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {value, size};
}

std::string Describe(std::uint32_t codePoint, std::string_view bytes) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return std::string(name) + " '" + std::string(bytes) + "'";
}

}  // namespace

std::variant<std::string, NotLatin1> Utf8ToLatin1(std::string_view utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded decoded = DecodeFront(utf8);
        if (decoded.size == 0) {
            return NotLatin1{"the text is not UTF-8"};
        }
        if (decoded.codePoint > 0xFF) {
            return NotLatin1{"the file cannot hold the character " +
                             Describe(decoded.codePoint, utf8.substr(0, decoded.size))};
        }
        // The first 256 code points equal their Latin-1 bytes, so the cast is the whole
        // conversion. U+0000 passes too.
        latin1 += static_cast<char>(decoded.codePoint);
        utf8.remove_prefix(decoded.size);
    }
    return latin1;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace telvar

namespace telvar {
namespace {

// The characters of Windows-1252 from 0x80 to 0x9F; 0 where the set leaves a byte undefined.
// From 0xA0 on it is Latin-1, which is Unicode's first 256 code points.
constexpr std::uint32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const Decoded decoded = DecodeFront(text);
        if (decoded.size == 0) {
            return false;
        }
        text.remove_prefix(decoded.size);
    }
    return true;
}

std::optional<std::string> Windows1252ToUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        std::uint32_t codePoint = byte;
        if (byte >= 0x80 && byte < 0xA0) {
            codePoint = kWindows1252High[byte - 0x80];
            if (codePoint == 0) {
                return std::nullopt;
            }
        }
        AppendUtf8(utf8, codePoint);
    }
    return utf8;
}

}  // namespace telvar
