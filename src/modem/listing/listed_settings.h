#pragma once

#include <string>

#include "modem/listing/profile_listing.h"
#include "modem/listing/setting_reading.h"
#include "pages/modem_setup.h"
#include "pages/selfdial_setup.h"

namespace telvar {

// What a modem's answer to "AT&V" says of the configuration's settings, each in the
// configuration's own terms (the ModemSettings and SelfDialSettings field of the same name: flags
// 0 or 1, list indexes, rings, bit/s), or why it could not be read. A value the configuration
// cannot hold ("&K5", a power-save time of 7 s) is held otherwise, in the page's words.
struct ListedSettings {
    SettingReading<int> powerSave;
    SettingReading<int> powerSaveTime;  // the list index: (index + 1) * 5 seconds
    SettingReading<int> ignoreDtr;
    SettingReading<int> autoAnswer;
    SettingReading<int> answerRings;
    SettingReading<int> ignoreCarrier;
    SettingReading<int> disableCorrection;
    SettingReading<int> disableEcho;
    SettingReading<int> flowControl;
    SettingReading<int> disableCompression;
    SettingReading<int> detectSpeed;
    SettingReading<int> maxSpeed;
    SettingReading<int> speed;
    SettingReading<std::string> phoneNumber1;
    SettingReading<std::string> phoneNumber2;
    bool operator==(const ListedSettings&) const = default;
};

ListedSettings ReadListedSettings(const ProfileListing& listing);

// The AT settings of one profile of the listing (the active or a stored one); a profile holds no
// numbers, so they are not listed.
ListedSettings ReadProfileSettings(const SettingReading<ActiveProfile>& profile);

// Sets every setting that was read to its read value; the others stay as they are.
void ApplyListedSettings(const ListedSettings& listed, ModemSettings& modem,
                         SelfDialSettings& selfDial);

}  // namespace telvar
