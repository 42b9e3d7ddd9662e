#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modem/listing/active_profile.h"

namespace telvar {

// One setting a listing shows: a command with its number ("E1", "&K3", "\N0", "%C1") or a
// register with its value ("S00:002").
struct ListingEntry {
    std::string command;  // "E", "&K", "\N", "%C"; empty for a register
    int registerIndex = 0;
    int value = 0;
    bool operator==(const ListingEntry&) const = default;
};

// The entries of one word, written apart or run together ("S26:001S027:40H"): registers as
// "Snn:vvv", "Sn:v" or "Snn=vvv" with decimal values or hexadecimal ones ending in "H", commands
// as a capital letter, or "&", "\" or "%" and one, with a decimal number. Nothing when any part
// of the word is in another form ("QO", "T", "e1", "S14:AA").
std::optional<std::vector<ListingEntry>> ReadEntryWord(std::string_view word);

// The entries of the words of a text; a lone "&", "\" or "%" belongs to the word after it
// ("& K3"). With strict, a word in another form makes the whole text nothing; otherwise such
// words are passed over.
std::optional<std::vector<ListingEntry>> ReadEntryWords(std::string_view text, bool strict);

// A setting named apart from its value, as "&K: 3" or "S0: 0" writes it.
std::optional<ListingEntry> ReadNamedEntry(std::string_view name, std::string_view value);

// The fields after "+MS:": modulation, automatic mode, lowest and highest rate, and the receive
// rates some modems add.
std::optional<ReportedModulation> ReadModulation(std::string_view fields);

// Adds the entry's setting to the profile; false when the profile holds that setting with
// another value, which leaves the listing in doubt.
bool AddEntry(ActiveProfile& profile, const ListingEntry& entry);

}  // namespace telvar
