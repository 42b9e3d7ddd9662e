#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace telvar::gui {

// The entries of the country list as it shows them: an empty entry and the countries, sorted
// without regard to case, so that the empty entry comes first.
std::vector<std::string> SortedCountryEntries();

// The list's own search: the first entry, in the list's order, that begins with text without
// regard to case; -1 when none does.
int FindCountryEntry(const std::vector<std::string>& entries, std::string_view text);

}  // namespace telvar::gui
