#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link/whole_answer.h"
#include "modem/listing/active_profile.h"
#include "modem/listing/listing_parts.h"
#include "modem/listing/setting_reading.h"

namespace telvar {

// What a modem's answer to "AT&V" says for certain: the settings it holds now, those it keeps in
// the profile "AT&W0" stores into (and starts with after a power cycle) and its first two stored
// numbers, each with why it could not be read when it could not.
struct ProfileListing {
    SettingReading<ActiveProfile> profile;
    SettingReading<ActiveProfile> storedProfile;  // profile 0
    SettingReading<std::string> phoneNumber1;     // slot 0 of the stored numbers
    SettingReading<std::string> phoneNumber2;     // slot 1
    bool operator==(const ProfileListing&) const = default;
};

// Reads the layouts modems print:
// - the settings from the block under "ACTIVE PROFILE:" (any case, the colon optional), which
//   runs to the next heading or the final result, blank lines and all; a listing of stored
//   profiles alone says nothing for certain of the active one;
// - the stored profile from the block under "STORED PROFILE 0:" or "USER PROFILE" (any case, the
//   colon optional, without a number where the modem keeps only one), in the forms of the
//   active profile; other stored and default profiles do not count;
// - without any profile heading, records such as "&C: 1; &D: 2; S0: 0;" (over several lines)
//   or lines such as "Flow-Control: RTS/CTS (&K3)", when every one of them can be read;
// - the numbers only from the section under "TELEPHONE NUMBERS:" (slots as "0=...", "0 = ...",
//   "&Z0= ...", several a line; an empty slot is an empty number), or without it from the line
//   that starts with slot 0, never from register text such as "S00=002".
// The echo and what came before it are passed over. A setting listed twice with two values, a
// section in another form, or an answer that was cut off leaves what it concerns unread.
ProfileListing ReadProfileListing(const WholeAnswer& answer);

// The parts of ReadProfileListing, on a listing's parts.
SettingReading<ActiveProfile> ReadProfileBlock(const ListingPart& block);
SettingReading<ActiveProfile> ReadHeadlessProfile(const std::vector<std::string_view>& lines);
struct ListedNumbers {
    SettingReading<std::string> first;
    SettingReading<std::string> second;
};
ListedNumbers ReadListedNumbers(const std::vector<ListingPart>& parts);
// True for a line that starts with a stored number's slot ("0=", "1 =", "&Z2=").
bool IsNumberSlotLine(std::string_view line);

}  // namespace telvar
