#pragma once

#include <cstddef>
#include <string_view>

namespace telvar {

// Editors on Windows start a UTF-8 text with a byte-order mark. Every text the program reads
// (initialisation files, sheets, reports, lists of ports) skips one at its start, so that it
// does not stick to the first section, header or name.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// How many bytes at the start of text are a byte-order mark: 3 or 0.
inline std::size_t ByteOrderMarkLength(std::string_view text) {
    return text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

inline std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(ByteOrderMarkLength(text));
}

}  // namespace telvar
