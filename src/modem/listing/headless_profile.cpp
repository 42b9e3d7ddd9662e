/*
 * Reads a profile from listing lines in one of two forms: records parted by semicolons, or one
 * description a line with its commands in closing brackets. A semicolon anywhere in the joined
 * text selects the first form. Either reader fills a fresh profile and gives it up at the first
 * record or line it cannot place, so doubtful text yields a reason and not a partial profile.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "modem/listing/listing_entries.h"
#include "modem/listing/profile_listing.h"

namespace telvar {
namespace {

using ProfileReading = SettingReading<ActiveProfile>;

bool HasLetter(std::string_view text) {
    // The cast is needed because std::isalpha is undefined for a negative char, which a byte above
    // 127 can be.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

std::string Joined(const std::vector<std::string_view>& lines) {
    std::string text;
    for (std::string_view line : lines) {
        // The added space keeps the last word of a line from running into the first word of the
        // next.
        text += std::string(line) + " ";
    }
    return text;
}

// One record, "&K: 3", "S0: 0" or "+MS: V34,1,300,33600"; false when it is in another form or
// names a setting again with another value.
bool TakeRecord(std::string_view record, ActiveProfile& profile) {
    const std::size_t colon = record.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view name = Trimmed(record.substr(0, colon));
    const std::string_view value = record.substr(colon + 1);
    if (name == "+MS") {
        const auto modulation = ReadModulation(value);
        if (!modulation || (profile.modulation && *profile.modulation != *modulation)) {
            return false;
        }
        profile.modulation = modulation;
        return true;
    }
    const auto entry = ReadNamedEntry(name, value);
    return entry && AddEntry(profile, *entry);
}

// Records apart by ";", wrapped over lines wherever the line ran out.
std::optional<ActiveProfile> ReadRecords(const std::string& text) {
    ActiveProfile profile;
    std::string_view rest = text;
    while (!rest.empty()) {
        // The last record may lack its semicolon: find then gives npos, which min cuts to the
        // remaining length. The same limit below keeps the step past the separator inside the
        // text, so the loop ends.
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view record = Trimmed(rest.substr(0, end));
        if (!record.empty() && !TakeRecord(record, profile)) {
            return std::nullopt;
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return profile;
}

// Lines that each describe a setting, "Flow-Control: RTS/CTS (&K3)", the command it stands for
// in the brackets at the end; a line without them ("Model: T-336") only informs.
std::optional<ActiveProfile> ReadDescriptions(const std::vector<std::string_view>& lines) {
    ActiveProfile profile;
    for (std::string_view line : lines) {
        line = Trimmed(line);
        if (line.empty()) {
            continue;
        }
        const std::size_t colon = line.find(':');
        // A line must have a name with a letter and no "(" ahead of its colon; "12: 30" makes the
        // whole profile uncertain instead of being skipped.
        if (colon == std::string_view::npos || !HasLetter(line.substr(0, colon)) ||
            line.substr(0, colon).find('(') != std::string_view::npos) {
            return std::nullopt;
        }
        if (!line.ends_with(')')) {
            continue;
        }
        const std::size_t open = line.rfind('(');
        if (open < colon) {
            return std::nullopt;
        }
        // Cuts out what stands between the brackets: "Flow-Control: RTS/CTS (&K3)" has 27
        // characters with "(" at 22, so 27 - 22 - 2 = 3 characters remain, "&K3".
        const auto entries = ReadEntryWords(line.substr(open + 1, line.size() - open - 2), true);
        if (!entries || entries->empty()) {
            return std::nullopt;
        }
        for (const ListingEntry& entry : *entries) {
            if (!AddEntry(profile, entry)) {
                return std::nullopt;
            }
        }
    }
    return profile;
}

bool Empty(const ActiveProfile& profile) {
    return profile.commands.empty() && profile.registers.empty() && !profile.modulation;
}

}  // namespace

ProfileReading ReadHeadlessProfile(const std::vector<std::string_view>& lines) {
    const std::string text = Joined(lines);
    if (Trimmed(text).empty()) {
        return ProfileReading::Not(Unread::kNotListed);
    }
    const std::optional<ActiveProfile> profile =
        text.find(';') != std::string::npos ? ReadRecords(text) : ReadDescriptions(lines);
    // Lines such as "Model: T-336" are accepted yet add nothing, so a profile made of them alone
    // is empty and counts as uncertain.
    if (!profile || Empty(*profile)) {
        return ProfileReading::Not(Unread::kUncertainForm);
    }
    return ProfileReading::Read(*profile);
}

}  // namespace telvar
