#include "link/reply_text.h"

namespace telvar {

std::optional<unsigned> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    return std::nullopt;
}

std::string_view ReplyText(std::string_view reply) {
    return reply.substr(0, reply.find('\0'));
}

bool ReplyHolds(std::string_view reply, std::string_view needle) {
    return ReplyText(reply).find(needle) != std::string_view::npos;
}

std::optional<unsigned> HexByteAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text.size() - pos < 2) {
        return std::nullopt;
    }
    const auto high = HexDigitValue(text[pos]);
    const auto low = HexDigitValue(text[pos + 1]);
    if (!high || !low) {
        return std::nullopt;
    }
    return *high * 16 + *low;
}

}  // namespace telvar
