#include "pages/country_list.h"

#include <algorithm>
#include <cctype>

#include "pages/countries.h"

namespace telvar {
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

CountryList::CountryList() : entries_{std::string()} {
    entries_.insert(entries_.end(), kCountries.begin(), kCountries.end());
    std::stable_sort(entries_.begin(), entries_.end(), LessIgnoringCase);
}

int CountryList::Find(std::string_view text) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [text](const std::string& e) {
        return BeginsIgnoringCase(e, text);
    });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

int CountryList::EntryShowing(std::string_view country) const {
    return std::max(Find(country), 0);
}

std::string CountryList::CountryOf(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return {};
    }
    return entries_[static_cast<std::size_t>(index)];
}

}  // namespace telvar
