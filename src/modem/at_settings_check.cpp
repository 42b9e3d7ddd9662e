#include "modem/check_comparison.h"
#include "modem/write_check.h"
#include "pages/configuration_sections.h"

namespace telvar {
namespace {

// One setting of the modem options and modulation lines: when the write sends it, and what the
// listing says of it.
struct AtSetting {
    std::string_view key;
    bool (*sent)(const ModemSettings&);
    SettingReading<int> ListedSettings::*reading;
};

using Modem = ModemSettings;

bool Always(const Modem&) {
    return true;
}

// In the order the file writes them. Echo, DTR, carrier, correction and compression are only
// ever switched off by the write, so they are compared only when it switched them off.
constexpr AtSetting kAtSettings[] = {
    {"Power Save", Always, &ListedSettings::powerSave},
    {"Power Save Time", [](const Modem& m) { return m.powerSave != 0; },
     &ListedSettings::powerSaveTime},
    {"Ignore DTR", [](const Modem& m) { return m.ignoreDtr != 0; }, &ListedSettings::ignoreDtr},
    {"Auto-Answer", [](const Modem& m) { return m.autoAnswer != 0; }, &ListedSettings::autoAnswer},
    {"Answer Rings", [](const Modem& m) { return m.autoAnswer != 0; },
     &ListedSettings::answerRings},
    {"Ignore Carrier", [](const Modem& m) { return m.ignoreCarrier != 0; },
     &ListedSettings::ignoreCarrier},
    {"Disable Correction", [](const Modem& m) { return m.disableCorrection != 0; },
     &ListedSettings::disableCorrection},
    {"Disable Echo", [](const Modem& m) { return m.disableEcho != 0; },
     &ListedSettings::disableEcho},
    {"Flow Control",
     [](const Modem& m) { return ListIndex(m.flowControl) >= 0 && ListIndex(m.flowControl) <= 2; },
     &ListedSettings::flowControl},
    {"Disable Compression", [](const Modem& m) { return m.disableCompression != 0; },
     &ListedSettings::disableCompression},
    {"Detect Speed", Always, &ListedSettings::detectSpeed},
    {"Max Speed", [](const Modem& m) { return m.detectSpeed == DetectSpeed::kAuto; },
     &ListedSettings::maxSpeed},
    {"Speed", [](const Modem& m) { return m.detectSpeed != DetectSpeed::kAuto; },
     &ListedSettings::speed},
};

}  // namespace

WriteCheck CompareAtSettings(const Configuration& written, const ListedSettings& listed) {
    Configuration modem = written;
    ApplyListedSettings(listed, modem.modem, modem.selfDial);
    const ModemSettings& sent = written.modem;
    WriteCheck check;
    for (const AtSetting& setting : kAtSettings) {
        if (setting.sent(sent)) {
            CheckSetting(check, kModemSection, setting.key, written, modem,
                         listed.*setting.reading);
        }
    }
    // A command of the user's own may set anything; the listing cannot say what it meant.
    if (!sent.userString.empty()) {
        CheckSetting(check, kModemSection, "User String", written, modem, false,
                     Unread::kUsersOwnCommand, {});
    }
    return check;
}

}  // namespace telvar
