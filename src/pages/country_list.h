#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace telvar {

// The Read Configuration page's country list: its entries in the order the list shows them (an
// empty entry and the countries, sorted without regard to case, so that the empty entry comes
// first) and the list's own search, with which the page selects the committed "Country".
class CountryList {
public:
    CountryList();

    const std::vector<std::string>& Entries() const { return entries_; }

    // The first entry, in the list's order, that begins with text without regard to case; -1
    // when none does.
    int Find(std::string_view text) const;
    // The entry that shows a committed "Country": the one the search finds, else the empty entry.
    // The committed text itself stays as it is (a file may spell it in another case).
    int EntryShowing(std::string_view country) const;
    // The country an entry stands for; empty for the empty entry and for no entry at all.
    std::string CountryOf(int index) const;

private:
    std::vector<std::string> entries_;
};

}  // namespace telvar
