#include "modem/read/answers_into_configuration.h"

#include "modem/listing/profile_listing.h"
#include "modem/read/readback_commit.h"
#include "modem/read/self_dial_decoding.h"
#include "pages/setting_words.h"

namespace telvar {
namespace {

// What a read heard, as the sorting of the settings needs it.
struct Heard {
    int modemType;
    const ListedSettings& listed;  // in use only
    const std::optional<SelfDialStatus>& status;
};

struct Sorted {
    bool read = false;
    Unread why = Unread::kNotListed;
    std::string modemValue;  // with kHeldOtherwise, without the unit
};

Sorted Read() {
    return {true, Unread::kNotListed, {}};
}

template <Unread why>
Sorted Not(const Heard&) {
    return {false, why, {}};
}

Sorted ReadFirst(const Heard&) {
    return Read();
}

template <class T>
Sorted FromListing(const SettingReading<T>& reading) {
    return reading.value ? Read() : Sorted{false, reading.why, reading.heldOtherwise};
}

template <SettingReading<int> ListedSettings::*member>
Sorted Listed(const Heard& heard) {
    return FromListing(heard.listed.*member);
}

template <SettingReading<std::string> ListedSettings::*member>
Sorted ListedNumber(const Heard& heard) {
    return FromListing(heard.listed.*member);
}

// The status reply carries them; a TELVAR-3's reply is not known to carry anything but the
// microcontroller's version.
Sorted SelfDial(const Heard& heard) {
    return heard.status ? Read() : Sorted{false, Unread::kNotReported, {}};
}

// A TELVAR-1 answered on the COM page's line; a TELVAR-2 reports its line in its status reply.
Sorted ComLine(const Heard& heard) {
    return heard.modemType == kTelvar3 ? Sorted{false, Unread::kNotReported, {}} : Read();
}

// With self-dialing off the flags byte says nothing of the number to use.
Sorted DialOrder(const Heard& heard) {
    if (!heard.status) {
        return {false, Unread::kNotReported, {}};
    }
    const bool said = DecodeSelfDialFlags(heard.status->fields.selfDialFlags).dialOrder.has_value();
    return said ? Read() : Sorted{false, Unread::kNotInUse, {}};
}

struct KeyRule {
    SettingId id;
    Sorted (*sort)(const Heard&);
};

using L = ListedSettings;
using Id = SettingId;

// One rule for every setting, in the table's order.
constexpr KeyRule kRules[] = {
    {Id::kDescription, Not<Unread::kNotKept>},
    {Id::kModemType, ReadFirst},
    {Id::kIgnoreDtr, Listed<&L::ignoreDtr>},
    {Id::kIgnoreCarrier, Listed<&L::ignoreCarrier>},
    {Id::kAutoAnswer, Listed<&L::autoAnswer>},
    {Id::kAnswerRings, Listed<&L::answerRings>},
    {Id::kPowerSave, Listed<&L::powerSave>},
    {Id::kPowerSaveTime, Listed<&L::powerSaveTime>},
    {Id::kDisableCorrection, Listed<&L::disableCorrection>},
    {Id::kDisableEcho, Listed<&L::disableEcho>},
    {Id::kDisableCompression, Listed<&L::disableCompression>},
    {Id::kModemFlowControl, Listed<&L::flowControl>},
    {Id::kDetectSpeed, Listed<&L::detectSpeed>},
    {Id::kMaxSpeed, Listed<&L::maxSpeed>},
    {Id::kSpeed, Listed<&L::speed>},
    {Id::kUserString, Not<Unread::kUsersOwnCommand>},
    {Id::kDevice, Not<Unread::kNotKept>},
    {Id::kComFlowControl, Not<Unread::kNotReported>},
    {Id::kBaudRate, ComLine},
    {Id::kParity, ComLine},
    {Id::kDataBits, ComLine},
    {Id::kStopBits, ComLine},
    {Id::kCountry, Not<Unread::kNotKept>},
    {Id::kEnableSelfDial, SelfDial},
    {Id::kPhoneNumber1, ListedNumber<&L::phoneNumber1>},
    {Id::kPhoneNumber2, ListedNumber<&L::phoneNumber2>},
    {Id::kDialOrder, DialOrder},
    {Id::kTransmitId, SelfDial},
    {Id::kIdMessage, SelfDial},
    {Id::kSendDelay, SelfDial},
    {Id::kAckMessage, SelfDial},
    {Id::kResendCount, SelfDial},
    {Id::kResendDelay, SelfDial},
    // Follows "Retry Count" at the page's next commit; no modem keeps it.
    {Id::kRetry, Not<Unread::kNotKept>},
    {Id::kRetryCount, SelfDial},
    {Id::kRetryDelay, SelfDial},
    {Id::kContinuousConnection, SelfDial},
    {Id::kBlockUntilConnection, SelfDial},
    {Id::kRs485Mode, Not<Unread::kNotReported>},
    {Id::kEndStation, Not<Unread::kNotReported>},
    {Id::kMasterStation, Not<Unread::kNotReported>},
};

constexpr bool OneRuleForEverySetting() {
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        if (IndexOf(kRules[i].id) != i) {
            return false;
        }
    }
    return std::size(kRules) == kSettingCount;
}
static_assert(OneRuleForEverySetting(), "every setting needs its rule, in the table's order");

const KeyRule& RuleFor(const SettingDescriptor& words) {
    return kRules[IndexOf(words.id)];
}

// A setting that only counts while gate reads on: unused when it reads otherwise, and not read
// for certain when the gate itself could not be read.
template <class T>
void OnlyWhile(SettingReading<T>& dependent, const SettingReading<int>& gate, int on) {
    if (gate.value) {
        if (*gate.value != on) {
            dependent = SettingReading<T>::Not(Unread::kNotInUse);
        }
    } else if (dependent.value) {
        dependent = SettingReading<T>::Not(
            gate.why == Unread::kHeldOtherwise ? Unread::kUncertainForm : gate.why);
    }
}

ModemType ModemTypeOf(DetectedKind kind) {
    switch (kind) {
        case DetectedKind::kSelfDialing:
            return kTelvar2;
        case DetectedKind::kRs485:
            return kTelvar3;
        case DetectedKind::kNone:
            break;
    }
    return kTelvar1;
}

void TakeValues(const ModemAnswers& answers, const ListedSettings& inUse,
                Configuration& configuration) {
    configuration.modemType = ModemTypeOf(answers.kind);
    ApplyListedSettings(inUse, configuration.modem, configuration.selfDial);
    configuration.selfDialFirmwareVersion = 0;
    if (answers.status) {
        CommitReadBack(configuration, *answers.status, answers.profileListing);
        configuration.selfDialFirmwareVersion = answers.status->FirmwareVersion();
    }
}

}  // namespace

ListedSettings InUseOnly(const ListedSettings& listed) {
    ListedSettings inUse = listed;
    OnlyWhile(inUse.powerSaveTime, listed.powerSave, 1);
    OnlyWhile(inUse.answerRings, listed.autoAnswer, 1);
    OnlyWhile(inUse.maxSpeed, listed.detectSpeed, 0);
    OnlyWhile(inUse.speed, listed.detectSpeed, 1);
    return inUse;
}

ModemReading TakeModemAnswers(const ModemAnswers& answers, const Configuration& start) {
    ModemReading reading;
    reading.configuration = start;
    Configuration& configuration = reading.configuration;
    reading.succeeded = answers.succeeded;
    reading.identification = answers.identification;
    reading.failure = answers.failure;
    if (!answers.succeeded) {
        return reading;
    }
    const ListedSettings inUse =
        InUseOnly(ReadListedSettings(ReadProfileListing(answers.profileListing)));
    TakeValues(answers, inUse, configuration);
    const Heard heard{configuration.modemType, inUse, answers.status};
    for (const SettingDescriptor& words : AllSettings()) {
        const Sorted sorted = RuleFor(words).sort(heard);
        std::string section(words.section);
        std::string key(words.key);
        std::string label(words.label);
        if (sorted.read) {
            reading.read.push_back({std::move(section), std::move(key), std::move(label)});
        } else {
            const std::string modemValue =
                sorted.why == Unread::kHeldOtherwise ? WithUnit(words, sorted.modemValue) : "";
            reading.notRead.push_back(
                {std::move(section), std::move(key), std::move(label), sorted.why, modemValue});
        }
    }
    return reading;
}

}  // namespace telvar
