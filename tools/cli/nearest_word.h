#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace telvar::cli {

// The edits (a character added, dropped, changed, or two neighbours swapped) that turn a into b.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The candidate a mistyped word most likely meant: the nearest by edits, if it is near enough
// that the word reads as a slip of the fingers (at most two edits, and fewer than half its
// letters); the first of equally near ones.
std::optional<std::string> NearestWord(std::string_view word,
                                       std::span<const std::string> candidates);

}  // namespace telvar::cli
