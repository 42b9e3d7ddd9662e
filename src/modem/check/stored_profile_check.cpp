#include <algorithm>
#include <string>

#include "modem/check/write_check.h"

namespace telvar {
namespace {

constexpr std::string_view kStoredProfile = "stored profile";

std::string InStoredProfile(std::string_view text) {
    return std::string(kStoredProfile) + ": " + std::string(text);
}

// What the active profile's comparison already says of the setting: the same difference, or the
// same reason it could not be checked.
bool SaidOfActive(const CheckDifference& difference, const WriteCheck& active) {
    return std::find(active.differences.begin(), active.differences.end(), difference) !=
           active.differences.end();
}

bool SaidOfActive(const UncheckedSetting& setting, const WriteCheck& active) {
    return std::find(active.notChecked.begin(), active.notChecked.end(), setting) !=
           active.notChecked.end();
}

}  // namespace

WriteCheck CompareStoredProfile(const Configuration& written,
                                const SettingReading<ActiveProfile>& stored,
                                const WriteCheck& active) {
    WriteCheck check;
    if (!stored.value) {
        const std::string name(kStoredProfile);
        check.notChecked.push_back({name, name, stored.why});
        return check;
    }
    check = CompareAtSettings(written, ReadProfileSettings(stored));
    // A setting is named once where both profiles say the same of it (the user's own command
    // among them).
    std::erase_if(check.differences, [&active](const CheckDifference& difference) {
        return SaidOfActive(difference, active);
    });
    std::erase_if(check.notChecked, [&active](const UncheckedSetting& setting) {
        return SaidOfActive(setting, active);
    });
    for (CheckDifference& difference : check.differences) {
        difference.label = InStoredProfile(difference.label);
    }
    // Reports name a setting not checked by its key alone.
    for (UncheckedSetting& setting : check.notChecked) {
        setting.key = InStoredProfile(setting.key);
        setting.label = InStoredProfile(setting.label);
    }
    return check;
}

}  // namespace telvar
