#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace telvar {

struct Configuration;

// The checks the wizard's pages make, applied to settings as a configuration file stores them.
// Each answers in the pages' own words, with their bounds: lengths, integers and ranges, and
// the entries their lists and buttons offer. A delay is checked in the tenths of a second the
// file holds, against the page's bounds in those units.

// Why the pages would refuse value for the key, or nothing when they would take it or do not
// edit the key. value is the text as the file reader takes it (trimmed, unquoted, and for the
// escaped texts unescaped). Bounds that depend on other settings (the modem type, the country,
// the retry count) are those of configuration.
std::optional<std::string> CheckStoredValue(std::string_view section, std::string_view key,
                                            std::string_view value,
                                            const Configuration& configuration);

// A refusal that concerns several settings together: the keys it concerns and the message.
struct CombinationProblem {
    std::vector<std::pair<std::string_view, std::string_view>> keys;
    std::string message;
    bool operator==(const CombinationProblem&) const = default;
};

// What the pages refuse in the configuration as a whole: a self-dialing modem's line format
// that its microcontroller cannot take, or self-dialing without a first number.
std::vector<CombinationProblem> CheckStoredCombinations(const Configuration& configuration);

}  // namespace telvar
