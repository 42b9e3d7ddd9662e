#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace telvar {

// The modulation a modem reports as "+MS: <modulation>,<automatic>,<lowest>,<highest>".
struct ReportedModulation {
    std::string modulation;
    int automatic = 0;
    int lowest = 0;
    int highest = 0;
    bool operator==(const ReportedModulation&) const = default;
};

// The settings a modem holds now, as its answer to "AT&V" lists them: commands of a letter, or
// "&", "\" or "%" and a letter, with their number ("E1", "&K3", "\N0", "%C1"), registers by their
// number, and the modulation.
struct ActiveProfile {
    std::map<std::string, int> commands;  // "E", "&K", "\N", "%C" ...
    std::map<int, int> registers;
    std::optional<ReportedModulation> modulation;

    std::optional<int> Command(std::string_view name) const;
    std::optional<int> Register(int index) const;
    bool operator==(const ActiveProfile&) const = default;
};

}  // namespace telvar
