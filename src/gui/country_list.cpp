#include "gui/country_list.h"

#include <algorithm>
#include <cctype>

#include "pages/countries.h"

namespace telvar::gui {
namespace {

unsigned char Folded(char c) {
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Folded(x) < Folded(y); });
}

bool BeginsIgnoringCase(std::string_view entry, std::string_view prefix) {
    return entry.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), entry.begin(),
                      [](char x, char y) { return Folded(x) == Folded(y); });
}

}  // namespace

std::vector<std::string> SortedCountryEntries() {
    std::vector<std::string> entries{std::string()};
    entries.insert(entries.end(), kCountries.begin(), kCountries.end());
    std::stable_sort(entries.begin(), entries.end(), LessIgnoringCase);
    return entries;
}

int FindCountryEntry(const std::vector<std::string>& entries, std::string_view text) {
    const auto found = std::find_if(entries.begin(), entries.end(), [text](const std::string& e) {
        return BeginsIgnoringCase(e, text);
    });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

}  // namespace telvar::gui
