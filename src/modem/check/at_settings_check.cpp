#include "modem/check/check_comparison.h"
#include "modem/check/write_check.h"
#include "pages/settings_table.h"

namespace telvar {
namespace {

// One setting of the modem options and modulation lines: when the write sends it, and what the
// listing says of it.
struct AtSetting {
    SettingId id;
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
    {SettingId::kPowerSave, Always, &ListedSettings::powerSave},
    {SettingId::kPowerSaveTime, [](const Modem& m) { return m.powerSave != 0; },
     &ListedSettings::powerSaveTime},
    {SettingId::kIgnoreDtr, [](const Modem& m) { return m.ignoreDtr != 0; },
     &ListedSettings::ignoreDtr},
    {SettingId::kAutoAnswer, [](const Modem& m) { return m.autoAnswer != 0; },
     &ListedSettings::autoAnswer},
    {SettingId::kAnswerRings, [](const Modem& m) { return m.autoAnswer != 0; },
     &ListedSettings::answerRings},
    {SettingId::kIgnoreCarrier, [](const Modem& m) { return m.ignoreCarrier != 0; },
     &ListedSettings::ignoreCarrier},
    {SettingId::kDisableCorrection, [](const Modem& m) { return m.disableCorrection != 0; },
     &ListedSettings::disableCorrection},
    {SettingId::kDisableEcho, [](const Modem& m) { return m.disableEcho != 0; },
     &ListedSettings::disableEcho},
    {SettingId::kModemFlowControl,
     [](const Modem& m) { return ListIndex(m.flowControl) >= 0 && ListIndex(m.flowControl) <= 2; },
     &ListedSettings::flowControl},
    {SettingId::kDisableCompression, [](const Modem& m) { return m.disableCompression != 0; },
     &ListedSettings::disableCompression},
    {SettingId::kDetectSpeed, Always, &ListedSettings::detectSpeed},
    {SettingId::kMaxSpeed, [](const Modem& m) { return m.detectSpeed == DetectSpeed::kAuto; },
     &ListedSettings::maxSpeed},
    {SettingId::kSpeed, [](const Modem& m) { return m.detectSpeed != DetectSpeed::kAuto; },
     &ListedSettings::speed},
};

// Every setting the table has the listing report, and only those, but the stored numbers, which
// the check of the self-dial settings compares.
constexpr bool ComparesWhatTheListingReports() {
    std::size_t listed = 0;
    for (const SettingDescriptor& setting : AllSettings()) {
        listed += setting.section == kModemSection && setting.reportedBy == Reporter::kListing;
    }
    for (const AtSetting& setting : kAtSettings) {
        if (Setting(setting.id).reportedBy != Reporter::kListing) {
            return false;
        }
    }
    return listed == std::size(kAtSettings);
}
static_assert(ComparesWhatTheListingReports());

}  // namespace

WriteCheck CompareAtSettings(const Configuration& written, const ListedSettings& listed) {
    Configuration modem = written;
    ApplyListedSettings(listed, modem.modem, modem.selfDial);
    const ModemSettings& sent = written.modem;
    WriteCheck check;
    for (const AtSetting& setting : kAtSettings) {
        if (setting.sent(sent)) {
            CheckSetting(check, setting.id, written, modem, listed.*setting.reading);
        }
    }
    // A command of the user's own may set anything; the listing cannot say what it meant.
    if (!sent.userString.empty()) {
        CheckSetting(check, SettingId::kUserString, written, modem, false, Unread::kUsersOwnCommand,
                     {});
    }
    return check;
}

}  // namespace telvar
