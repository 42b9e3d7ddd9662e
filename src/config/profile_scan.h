#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace telvar {

// One key to look up, and what the lookup found: the value of the first key of that name in the
// first section of that name, trimmed and unquoted; nothing when the section or key is missing.
struct ProfileQuery {
    std::string_view section;  // trimmed of blanks
    std::string_view key;      // trimmed of blanks
    std::optional<std::string_view> value;
};

// Answers every query in one pass over the bytes, stopping as soon as no later line can change
// an answer. Memory stays constant whatever the file holds.
void ScanProfile(std::string_view bytes, std::span<ProfileQuery> queries);

}  // namespace telvar
