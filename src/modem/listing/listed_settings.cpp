/*
 * Translates the commands, registers and modulation of a parsed profile into the values the
 * configuration uses, and copies such values into a configuration. A number that fits no entry of
 * a setting's list is kept as a text of what the modem holds, apart from a setting the listing
 * lacks. A profile that could not be read passes its reason on to each setting taken from it.
 */
#include "modem/listing/listed_settings.h"

#include <functional>
#include <optional>

namespace telvar {
namespace {

using Reading = SettingReading<int>;

// The flow controls of the list, as "&K" numbers.
constexpr int kFlowControlCommands[] = {0, 3, 4};

// A setting from one command or register: why not when the listing lacks it.
Reading From(std::optional<int> listed, const std::function<Reading(int)>& read) {
    return listed ? read(*listed) : Reading::Not(Unread::kNotListed);
}

Reading Flag(bool on) {
    return Reading::Read(on ? 1 : 0);
}

// Correction and compression are off only with "%E0" too, which the write sends with both.
Reading OffWithE(const ActiveProfile& p, std::string_view command) {
    // Both commands must be listed, or the setting is not read. "\N0" with "%E0" gives 1
    // (disabled), while "\N0" with "%E1" gives 0.
    const std::optional<int> value = p.Command(command);
    const std::optional<int> e = p.Command("%E");
    return value && e ? Flag(*value == 0 && *e == 0) : Reading::Not(Unread::kNotListed);
}

Reading PowerSaveTime(int seconds) {
    // The result is a list index from 0: one step gives 0, two steps give 1. Zero seconds would
    // pass the remainder test, so the lower bound is what keeps it from becoming index -1.
    const bool onTheList = seconds % kPowerSaveStepSeconds == 0 &&
                           seconds >= kPowerSaveStepSeconds &&
                           seconds <= kPowerSaveSteps * kPowerSaveStepSeconds;
    return onTheList ? Reading::Read(seconds / kPowerSaveStepSeconds - 1)
                     : Reading::Otherwise(std::to_string(seconds));
}

Reading AnswerRings(int rings) {
    // Unlike the power save time, the count itself is the value, not an index.
    return rings >= 1 && rings <= kMaxAnswerRings ? Reading::Read(rings)
                                                  : Reading::Otherwise(std::to_string(rings));
}

Reading FlowControl(int k) {
    // Gives the position in the list, not the command's number: "&K3" becomes 1 and "&K4" becomes
    // 2, while "&K1" is reported as that text. The bound of 3 has to follow the array's length.
    for (int index = 0; index < 3; ++index) {
        if (kFlowControlCommands[index] == k) {
            return Reading::Read(index);
        }
    }
    return Reading::Otherwise("&K" + std::to_string(k));
}

Reading FromModulation(const ActiveProfile& p,
                       const std::function<Reading(const ReportedModulation&)>& read) {
    return p.modulation ? read(*p.modulation) : Reading::Not(Unread::kNotListed);
}

Reading DetectSpeed(const ReportedModulation& m) {
    if (m.automatic == 0 || m.automatic == 1) {
        // The list runs opposite to the modem's number: automatic 1 is entry 0, and automatic 0 is
        // entry 1.
        return Reading::Read(m.automatic == 1 ? 0 : 1);
    }
    return Reading::Otherwise("automatic mode " + std::to_string(m.automatic));
}

// A fixed speed is sent as both the lowest and the highest rate.
Reading FixedSpeed(const ReportedModulation& m) {
    // 33600 for both rates reads as 33600; 300 and 33600 read as "300 to 33600", which is no fixed
    // speed.
    return m.lowest == m.highest
               ? Reading::Read(m.highest)
               : Reading::Otherwise(std::to_string(m.lowest) + " to " + std::to_string(m.highest));
}

ListedSettings FromProfile(const ActiveProfile& p) {
    ListedSettings s;
    // Register 24 feeds two settings: at 0 the flag reads as off and the time as the text "0".
    // Register 0 does the same for auto answer and its rings.
    s.powerSave = From(p.Register(24), [](int v) { return Flag(v != 0); });
    s.powerSaveTime = From(p.Register(24), PowerSaveTime);
    // The flags for ignoring and disabling are inverted: "&D0" gives 1, and "E1" gives 0 for the
    // disabled echo.
    s.ignoreDtr = From(p.Command("&D"), [](int v) { return Flag(v == 0); });
    s.autoAnswer = From(p.Register(0), [](int v) { return Flag(v != 0); });
    s.answerRings = From(p.Register(0), AnswerRings);
    s.ignoreCarrier = From(p.Command("&C"), [](int v) { return Flag(v == 0); });
    s.disableCorrection = OffWithE(p, "\\N");
    s.disableEcho = From(p.Command("E"), [](int v) { return Flag(v == 0); });
    s.flowControl = From(p.Command("&K"), FlowControl);
    s.disableCompression = OffWithE(p, "%C");
    s.detectSpeed = FromModulation(p, DetectSpeed);
    s.maxSpeed =
        FromModulation(p, [](const ReportedModulation& m) { return Reading::Read(m.highest); });
    s.speed = FromModulation(p, FixedSpeed);
    return s;
}

ListedSettings NoneRead(Unread why) {
    const Reading none = Reading::Not(why);
    // Filled by position, so this list must follow the members of ListedSettings in number and
    // order; the last two are the phone numbers, which no profile supplies.
    return {none, none, none, none, none, none, none, none, none, none, none, none, none, {}, {}};
}

// A listed number goes into a flag or a list entry as its value.
template <class T, class Field>
void Apply(const SettingReading<T>& reading, Field& field) {
    // Without a value the field keeps what the caller had in it, so a missing setting does not
    // turn into 0.
    if (reading.value) {
        field = static_cast<Field>(*reading.value);
    }
}

}  // namespace

ListedSettings ReadProfileSettings(const SettingReading<ActiveProfile>& profile) {
    return profile.value ? FromProfile(*profile.value) : NoneRead(profile.why);
}

ListedSettings ReadListedSettings(const ProfileListing& listing) {
    ListedSettings settings = ReadProfileSettings(listing.profile);
    // The numbers have readings of their own in the listing, so they can be known even when the
    // profile could not be read.
    settings.phoneNumber1 = listing.phoneNumber1;
    settings.phoneNumber2 = listing.phoneNumber2;
    return settings;
}

void ApplyListedSettings(const ListedSettings& listed, ModemSettings& modem,
                         SelfDialSettings& selfDial) {
    Apply(listed.powerSave, modem.powerSave);
    Apply(listed.powerSaveTime, modem.powerSaveTime);
    Apply(listed.ignoreDtr, modem.ignoreDtr);
    Apply(listed.autoAnswer, modem.autoAnswer);
    Apply(listed.answerRings, modem.answerRings);
    Apply(listed.ignoreCarrier, modem.ignoreCarrier);
    Apply(listed.disableCorrection, modem.disableCorrection);
    Apply(listed.disableEcho, modem.disableEcho);
    Apply(listed.flowControl, modem.flowControl);
    Apply(listed.disableCompression, modem.disableCompression);
    Apply(listed.detectSpeed, modem.detectSpeed);
    Apply(listed.maxSpeed, modem.maxSpeed);
    Apply(listed.speed, modem.speed);
    Apply(listed.phoneNumber1, selfDial.phoneNumber1);
    Apply(listed.phoneNumber2, selfDial.phoneNumber2);
}

}  // namespace telvar
