#include <optional>
#include <string>
#include <string_view>

#include "modem/active_profile.h"
#include "modem/write_check.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

// One setting of the modem options and modulation lines: when the write sends it, its value as
// the file writes it, and the value the modem lists for it in the same form (nothing when the
// listing lacks what it takes).
struct AtSetting {
    std::string_view key;
    bool (*sent)(const ModemSettings&);
    std::string (*fileValue)(const ModemSettings&);
    std::optional<std::string> (*modemValue)(const ActiveProfile&);
};

using Modem = ModemSettings;
using Profile = ActiveProfile;
using Listed = std::optional<std::string>;

std::string Flag(bool on) {
    return std::string(ListText(kBooleanList, on ? 1 : 0));
}

// A flag the modem holds as a command or register that is 0 while the flag is set.
Listed ZeroMeansSet(std::optional<int> value) {
    return value ? Listed(Flag(*value == 0)) : std::nullopt;
}

// A flag the modem holds as a register that is not 0 while the flag is set.
Listed NonZeroMeansSet(std::optional<int> value) {
    return value ? Listed(Flag(*value != 0)) : std::nullopt;
}

Listed Number(std::optional<int> value) {
    return value ? Listed(std::to_string(*value)) : std::nullopt;
}

// Error correction and compression are off only with "%E0" too, which the write sends with both.
Listed OffWithE(std::optional<int> value, const Profile& p) {
    const std::optional<int> e = p.Command("%E");
    return value && e ? Listed(Flag(*value == 0 && *e == 0)) : std::nullopt;
}

Listed FlowControl(const Profile& p) {
    const std::optional<int> k = p.Command("&K");
    if (!k) {
        return std::nullopt;
    }
    switch (*k) {
        case 0:
            return std::string(ListText(kFlowControlList, 0));
        case 3:
            return std::string(ListText(kFlowControlList, 1));
        case 4:
            return std::string(ListText(kFlowControlList, 2));
        default:
            return "&K" + std::to_string(*k);
    }
}

Listed DetectSpeed(const Profile& p) {
    if (!p.modulation) {
        return std::nullopt;
    }
    const int automatic = p.modulation->automatic;
    if (automatic == 0 || automatic == 1) {
        return std::string(ListText(kDetectSpeedList, automatic == 1 ? 0 : 1));
    }
    return "automatic mode " + std::to_string(automatic);
}

Listed HighestRate(const Profile& p) {
    return p.modulation ? Listed(std::to_string(p.modulation->highest)) : std::nullopt;
}

// A fixed speed is sent as both the lowest and the highest rate.
Listed FixedRate(const Profile& p) {
    if (!p.modulation) {
        return std::nullopt;
    }
    const ReportedModulation& m = *p.modulation;
    return m.lowest == m.highest ? std::to_string(m.highest)
                                 : std::to_string(m.lowest) + " to " + std::to_string(m.highest);
}

bool Always(const Modem&) {
    return true;
}

// In the order the file writes them.
constexpr AtSetting kAtSettings[] = {
    {"Power Save", Always, [](const Modem& m) { return Flag(m.powerSave != 0); },
     [](const Profile& p) { return NonZeroMeansSet(p.Register(24)); }},
    {"Power Save Time", [](const Modem& m) { return m.powerSave != 0; },
     [](const Modem& m) { return std::to_string((m.powerSaveTime + 1) * 5); },
     [](const Profile& p) { return Number(p.Register(24)); }},
    {"Ignore DTR", [](const Modem& m) { return m.ignoreDtr != 0; },
     [](const Modem&) { return Flag(true); },
     [](const Profile& p) { return ZeroMeansSet(p.Command("&D")); }},
    {"Auto-Answer", [](const Modem& m) { return m.autoAnswer != 0; },
     [](const Modem&) { return Flag(true); },
     [](const Profile& p) { return NonZeroMeansSet(p.Register(0)); }},
    {"Answer Rings", [](const Modem& m) { return m.autoAnswer != 0; },
     [](const Modem& m) { return std::to_string(m.answerRings); },
     [](const Profile& p) { return Number(p.Register(0)); }},
    {"Ignore Carrier", [](const Modem& m) { return m.ignoreCarrier != 0; },
     [](const Modem&) { return Flag(true); },
     [](const Profile& p) { return ZeroMeansSet(p.Command("&C")); }},
    {"Disable Correction", [](const Modem& m) { return m.disableCorrection != 0; },
     [](const Modem&) { return Flag(true); },
     [](const Profile& p) { return OffWithE(p.Command("\\N"), p); }},
    {"Disable Echo", [](const Modem& m) { return m.disableEcho != 0; },
     [](const Modem&) { return Flag(true); },
     [](const Profile& p) { return ZeroMeansSet(p.Command("E")); }},
    {"Modem Settings/Flow Control",
     [](const Modem& m) { return m.flowControl >= 0 && m.flowControl <= 2; },
     [](const Modem& m) { return std::string(ListText(kFlowControlList, m.flowControl)); },
     FlowControl},
    {"Disable Compression", [](const Modem& m) { return m.disableCompression != 0; },
     [](const Modem&) { return Flag(true); },
     [](const Profile& p) { return OffWithE(p.Command("%C"), p); }},
    {"Detect Speed", Always,
     [](const Modem& m) {
         return std::string(ListText(kDetectSpeedList, m.detectSpeed == 0 ? 0 : 1));
     },
     DetectSpeed},
    {"Max Speed", [](const Modem& m) { return m.detectSpeed == 0; },
     [](const Modem& m) { return std::to_string(m.maxSpeed); }, HighestRate},
    {"Speed", [](const Modem& m) { return m.detectSpeed != 0; },
     [](const Modem& m) { return std::to_string(m.speed); }, FixedRate},
};

}  // namespace

WriteCheck CompareAtSettings(const CModemWizardApp& written, std::string_view listing) {
    const ModemSettings& modem = written.modemSetup.committed;
    const std::optional<ActiveProfile> profile = ParseActiveProfile(listing);
    WriteCheck check;
    for (const AtSetting& setting : kAtSettings) {
        if (!setting.sent(modem)) {
            continue;
        }
        const Listed modemValue = profile ? setting.modemValue(*profile) : std::nullopt;
        if (!modemValue) {
            check.notChecked.emplace_back(setting.key);
            continue;
        }
        std::string fileValue = setting.fileValue(modem);
        if (fileValue != *modemValue) {
            check.differences.push_back(
                {std::string(setting.key), std::move(fileValue), *modemValue});
        }
    }
    // A command of the user's own may set anything; the listing cannot say what it meant.
    if (!modem.userString.empty()) {
        check.notChecked.emplace_back("User String");
    }
    return check;
}

}  // namespace telvar
