#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/setting_id.h"
#include "pages/value_lists.h"

namespace telvar {

struct Configuration;

// What a page accepts of a setting, as a configuration file stores it: the check that answers in
// the page's words, and the range or list it accepts for the given configuration, as a sheet's
// author reads it.
struct PageRule {
    std::optional<std::string> (*check)(std::string_view value, const Configuration&) = nullptr;
    std::string (*range)(const Configuration&) = nullptr;
};

namespace rules {

std::optional<std::string> FromList(std::string_view value, ValueList list);
std::string ListRange(ValueList list);

template <const ValueList& list>
inline constexpr PageRule kListEntry{
    [](std::string_view value, const Configuration&) { return FromList(value, list); },
    [](const Configuration&) { return ListRange(list); }};
inline constexpr PageRule kFlag = kListEntry<kBooleanList>;

#define TELVAR_PAGE_RULE(Name)                                                      \
    std::optional<std::string> Check##Name(std::string_view, const Configuration&); \
    std::string Name##Range(const Configuration&);                                  \
    inline constexpr PageRule k##Name{Check##Name, Name##Range};

TELVAR_PAGE_RULE(AnswerRings)
TELVAR_PAGE_RULE(PowerSaveTime)
TELVAR_PAGE_RULE(ModemSpeed)
TELVAR_PAGE_RULE(BaudRate)
TELVAR_PAGE_RULE(Country)
TELVAR_PAGE_RULE(ShortText)
TELVAR_PAGE_RULE(Delay)
TELVAR_PAGE_RULE(ResendCount)
TELVAR_PAGE_RULE(RetryCount)
TELVAR_PAGE_RULE(RetryDelay)

#undef TELVAR_PAGE_RULE

}  // namespace rules

// The checks the wizard's pages make, applied to settings as a configuration file stores them.
// Each answers in the pages' own words, with their bounds: lengths, integers and ranges, and
// the entries their lists and buttons offer. A delay is checked in the tenths of a second the
// file holds, against the page's bounds in those units.

// Why the pages would refuse value for the key, or nothing when they would take it or do not
// edit the key. value is the text as the file reader takes it (trimmed, unquoted, and for the
// escaped texts unescaped). Bounds that depend on other settings (the modem type, the country,
// the retry count) are those of configuration.
std::optional<std::string> CheckStoredValue(SettingId setting, std::string_view value,
                                            const Configuration& configuration);

// A refusal that concerns several settings together: the settings it concerns and the message.
struct CombinationProblem {
    std::vector<SettingId> settings;
    std::string message;
    bool operator==(const CombinationProblem&) const = default;
};

// What the pages refuse in the configuration as a whole: a self-dialing modem's line format
// that its microcontroller cannot take, or self-dialing without a first number.
std::vector<CombinationProblem> CheckStoredCombinations(const Configuration& configuration);

}  // namespace telvar
