#include "config/profile_syntax.h"

#include <algorithm>
#include <cstring>

#include "pages/number_text.h"

namespace telvar {
namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view DropMatchingQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string_view TrimTrailingSpaces(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(0, end);
}

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Names are mostly spelled alike; one comparison of the bytes settles those.
    if (a == b) {
        return true;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::uint32_t NameHash(std::string_view name, std::uint32_t seed) {
    // FNV-1a over the lower-cased bytes, so that names equal for NamesEqual hash alike.
    std::uint64_t hash = 14695981039346656037ull ^ seed;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= 1099511628211ull;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

LineSpan LineAt(std::string_view bytes, std::size_t begin) {
    // Searched in growing windows, so that a file with only one kind of line end costs no more
    // than its length, however long or short its lines.
    const char* data = bytes.data();
    std::size_t end = begin;
    for (std::size_t window = 64; end < bytes.size(); window *= 2) {
        const std::size_t limit = std::min(bytes.size(), end + window);
        const auto* lf = static_cast<const char*>(std::memchr(data + end, '\n', limit - end));
        const std::size_t stop = lf != nullptr ? static_cast<std::size_t>(lf - data) : limit;
        const auto* cr = static_cast<const char*>(std::memchr(data + end, '\r', stop - end));
        if (cr != nullptr || lf != nullptr) {
            end = cr != nullptr ? static_cast<std::size_t>(cr - data) : stop;
            break;
        }
        end = limit;
    }
    std::size_t next = end;
    if (next < bytes.size()) {
        const bool crlf = data[next] == '\r' && next + 1 < bytes.size() && data[next + 1] == '\n';
        next += crlf ? 2 : 1;
    }
    return {begin, end, next};
}

ProfileLine ParseLine(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty()) {
        return {};
    }
    if (text.front() == ';') {
        return {LineKind::kComment, {}, {}};
    }
    if (text.front() == '[') {
        const std::string_view inside = text.substr(1);
        return {LineKind::kSection, TrimBlanks(inside.substr(0, inside.find(']'))), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    return {LineKind::kKey, TrimBlanks(text.substr(0, equals)),
            DropMatchingQuotes(TrimBlanks(text.substr(equals + 1)))};
}

// The same text-to-integer rule as the pages' numbers, read back as the unsigned value the
// profile functions return (the 32-bit pattern is kept).
std::uint32_t ParseProfileInt(std::string_view text) {
    return static_cast<std::uint32_t>(LeadingInteger(text));
}

}  // namespace telvar
