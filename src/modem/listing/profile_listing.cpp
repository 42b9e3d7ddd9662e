/*
 * Turns a whole answer to "AT&V" into the active profile, the stored profile and two phone
 * numbers. ReadProfileListing first rules out answers with nothing to read, giving the same reason
 * for all four, then divides the body into parts from which each result is read on its own. Both
 * profiles go through ReadProfileBlock when they have a heading; only a listing with no profile
 * heading at all is read as a headless one.
 */
#include "modem/listing/profile_listing.h"

#include <algorithm>
#include <iterator>

#include "link/reply_text.h"
#include "modem/listing/listing_entries.h"

namespace telvar {
namespace {

using ProfileReading = SettingReading<ActiveProfile>;

// True for no lines at all too, so an answer of just the echo and "OK" counts as not listed.
bool AllBlank(const std::vector<std::string_view>& lines) {
    return std::all_of(lines.begin(), lines.end(),
                       [](std::string_view line) { return Trimmed(line).empty(); });
}

// "+MS: V34,1,300,33600" or "+MS=..."; nothing for another line.
std::optional<std::string_view> ModulationFields(std::string_view line) {
    line = Trimmed(line);
    if (!line.starts_with("+MS")) {
        return std::nullopt;
    }
    line.remove_prefix(3);
    line = Trimmed(line);
    if (line.starts_with(':') || line.starts_with('=')) {
        line.remove_prefix(1);
    }
    // May still start with a blank or be empty; ReadModulation trims the fields and refuses an
    // empty text.
    return line;
}

// The lines a listing without a profile heading shows its settings on: all but the numbers.
std::vector<std::string_view> HeadlessLines(const std::vector<ListingPart>& parts) {
    std::vector<std::string_view> lines;
    for (const ListingPart& part : parts) {
        if (part.heading == ListingHeading::kNumbers) {
            continue;
        }
        // Slot lines can also stand outside a numbers section, so they are filtered out of the
        // remaining parts.
        std::copy_if(part.lines.begin(), part.lines.end(), std::back_inserter(lines),
                     [](std::string_view line) { return !IsNumberSlotLine(line); });
    }
    return lines;
}

ProfileReading ReadProfile(const std::vector<ListingPart>& parts) {
    const auto active = PartsUnder(parts, ListingHeading::kActiveProfile);
    if (active.size() == 1) {
        return ReadProfileBlock(*active.front());
    }
    // Two active blocks, or only stored and default ones, leave the active settings in doubt;
    // reading them as headless could pass off another profile's values as active.
    if (!active.empty() || !PartsUnder(parts, ListingHeading::kStoredProfile).empty() ||
        !PartsUnder(parts, ListingHeading::kOtherProfile).empty()) {
        return ProfileReading::Not(Unread::kUncertainForm);
    }
    return ReadHeadlessProfile(HeadlessLines(parts));
}

// Profile 0 listed twice says nothing for certain.
ProfileReading ReadStoredProfile(const std::vector<ListingPart>& parts) {
    const auto stored = PartsUnder(parts, ListingHeading::kStoredProfile);
    if (stored.empty()) {
        return ProfileReading::Not(Unread::kNotListed);
    }
    return stored.size() == 1 ? ReadProfileBlock(*stored.front())
                              : ProfileReading::Not(Unread::kUncertainForm);
}

}  // namespace

ProfileReading ReadProfileBlock(const ListingPart& block) {
    ActiveProfile profile;
    for (std::string_view line : block.lines) {
        // A "+MS" line ends here even when its fields cannot be read; it then changes nothing, and
        // an earlier modulation stays.
        if (const auto fields = ModulationFields(line)) {
            const auto modulation = ReadModulation(*fields);
            if (modulation && profile.modulation && *modulation != *profile.modulation) {
                return ProfileReading::Not(Unread::kUncertainForm);
            }
            if (modulation) {
                profile.modulation = modulation;
            }
            continue;
        }
        // Not strict, so descriptive words between the settings are passed over.
        const std::vector<ListingEntry> entries =
            ReadEntryWords(line, false).value_or(std::vector<ListingEntry>{});
        for (const ListingEntry& entry : entries) {
            // One contradiction, such as "E1" and later "E0", makes the whole block unread, not
            // just that setting.
            if (!AddEntry(profile, entry)) {
                return ProfileReading::Not(Unread::kUncertainForm);
            }
        }
    }
    // A block without any recognised setting still counts as read, with an empty profile.
    return ProfileReading::Read(std::move(profile));
}

ProfileListing ReadProfileListing(const WholeAnswer& answer) {
    const auto nothing = [](Unread why) {
        return ProfileListing{ProfileReading::Not(why), ProfileReading::Not(why),
                              SettingReading<std::string>::Not(why),
                              SettingReading<std::string>::Not(why)};
    };
    // Comes before any look at the bytes, since what did arrive could pass for a complete listing.
    if (answer.cutOff) {
        return nothing(Unread::kCutOff);
    }
    // Only blanks and line ends mean no answer; an answer that has text but no listing is told
    // apart further down.
    if (ReplyText(answer.bytes).find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return nothing(Unread::kNoAnswer);
    }
    const std::vector<std::string_view> body = ListingBody(answer.bytes);
    if (AllBlank(body)) {
        return nothing(Unread::kNotListed);
    }
    const std::vector<ListingPart> parts = ListingParts(body);
    ListedNumbers numbers = ReadListedNumbers(parts);
    return {ReadProfile(parts), ReadStoredProfile(parts), std::move(numbers.first),
            std::move(numbers.second)};
}

}  // namespace telvar
