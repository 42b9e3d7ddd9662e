#include <cctype>
#include <map>
#include <optional>

#include "modem/listing/listing_text.h"
#include "modem/listing/profile_listing.h"

namespace telvar {
namespace {

using NumberReading = SettingReading<std::string>;
using Slots = std::map<int, std::string>;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

struct SlotMarker {
    int slot = 0;
    std::size_t start = 0;
    std::size_t end = 0;  // just after its "="
};

// "0=", "0 =" or "&Z0=" at pos.
std::optional<SlotMarker> MarkerAt(std::string_view line, std::size_t pos) {
    std::size_t at = pos;
    if (line.substr(at).starts_with("&Z")) {
        at += 2;
    }
    const std::size_t digits = at;
    while (at < line.size() && at - digits < 2 && IsDigit(line[at])) {
        ++at;
    }
    if (at == digits || (at < line.size() && IsDigit(line[at]))) {
        return std::nullopt;
    }
    const int slot = std::stoi(std::string(line.substr(digits, at - digits)));
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    if (at >= line.size() || line[at] != '=') {
        return std::nullopt;
    }
    return SlotMarker{slot, pos, at + 1};
}

// The slots' markers on a line: one at its start, after a blank, or right after the last one.
std::vector<SlotMarker> Markers(std::string_view line) {
    std::vector<SlotMarker> markers;
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        const bool canStart =
            pos == 0 || IsBlank(line[pos - 1]) || (!markers.empty() && markers.back().end == pos);
        if (!canStart) {
            continue;
        }
        if (const auto marker = MarkerAt(line, pos)) {
            markers.push_back(*marker);
            pos = marker->end - 1;
        }
    }
    return markers;
}

// Adds a line's slots; false when the line holds something else, a number with "=" in it (no
// dialling character), or a slot listed before with another number.
bool TakeSlots(std::string_view line, Slots& slots) {
    line = Trimmed(line);
    if (line.empty()) {
        return true;
    }
    const std::vector<SlotMarker> markers = Markers(line);
    if (markers.empty() || markers.front().start != 0) {
        return false;
    }
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const std::size_t end = i + 1 < markers.size() ? markers[i + 1].start : line.size();
        const std::string_view number = Trimmed(line.substr(markers[i].end, end - markers[i].end));
        if (number.find('=') != std::string_view::npos) {
            return false;
        }
        const auto [where, added] = slots.emplace(markers[i].slot, std::string(number));
        if (!added && where->second != number) {
            return false;
        }
    }
    return true;
}

NumberReading SlotReading(const Slots& slots, int slot) {
    const auto found = slots.find(slot);
    return found == slots.end() ? NumberReading::Not(Unread::kNotListed)
                                : NumberReading::Read(found->second);
}

ListedNumbers FromSlots(const std::optional<Slots>& slots) {
    if (!slots) {
        return {NumberReading::Not(Unread::kUncertainForm),
                NumberReading::Not(Unread::kUncertainForm)};
    }
    return {SlotReading(*slots, 0), SlotReading(*slots, 1)};
}

std::optional<Slots> SectionSlots(const ListingPart& section) {
    Slots slots;
    for (std::string_view line : section.lines) {
        if (!TakeSlots(line, slots)) {
            return std::nullopt;
        }
    }
    return slots;
}

// Without a numbers section: the line that starts with slot 0, as the oldest modems print it.
std::optional<Slots> NumberLineSlots(const std::vector<ListingPart>& parts) {
    for (const ListingPart& part : parts) {
        for (std::string_view line : part.lines) {
            const std::vector<SlotMarker> markers = Markers(Trimmed(line));
            if (!markers.empty() && markers.front().start == 0 && markers.front().slot == 0) {
                Slots slots;
                return TakeSlots(line, slots) ? std::optional<Slots>(slots) : std::nullopt;
            }
        }
    }
    return Slots{};
}

}  // namespace

bool IsNumberSlotLine(std::string_view line) {
    const std::vector<SlotMarker> markers = Markers(Trimmed(line));
    return !markers.empty() && markers.front().start == 0;
}

ListedNumbers ReadListedNumbers(const std::vector<ListingPart>& parts) {
    const auto sections = PartsUnder(parts, ListingHeading::kNumbers);
    if (sections.size() > 1) {
        return FromSlots(std::nullopt);
    }
    return FromSlots(sections.empty() ? NumberLineSlots(parts) : SectionSlots(*sections.front()));
}

}  // namespace telvar
