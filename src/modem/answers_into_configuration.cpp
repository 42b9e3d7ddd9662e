#include "modem/answers_into_configuration.h"

#include <stdexcept>

#include "modem/profile_listing.h"
#include "modem/readback_commit.h"
#include "modem/self_dial_decoding.h"
#include "pages/configuration_sections.h"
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
    std::string_view section;
    std::string_view key;
    Sorted (*sort)(const Heard&);
};

constexpr std::string_view kModem = kModemSection;
constexpr std::string_view kCom = kComSection;
constexpr std::string_view kSelfDial = kSelfDialSection;
constexpr std::string_view kRs485 = kRs485Section;

using L = ListedSettings;

constexpr KeyRule kRules[] = {
    {kModem, "Description", Not<Unread::kNotKept>},
    {kModem, "Modem Type", ReadFirst},
    {kModem, "Ignore DTR", Listed<&L::ignoreDtr>},
    {kModem, "Ignore Carrier", Listed<&L::ignoreCarrier>},
    {kModem, "Auto-Answer", Listed<&L::autoAnswer>},
    {kModem, "Answer Rings", Listed<&L::answerRings>},
    {kModem, "Power Save", Listed<&L::powerSave>},
    {kModem, "Power Save Time", Listed<&L::powerSaveTime>},
    {kModem, "Disable Correction", Listed<&L::disableCorrection>},
    {kModem, "Disable Echo", Listed<&L::disableEcho>},
    {kModem, "Disable Compression", Listed<&L::disableCompression>},
    {kModem, "Flow Control", Listed<&L::flowControl>},
    {kModem, "Detect Speed", Listed<&L::detectSpeed>},
    {kModem, "Max Speed", Listed<&L::maxSpeed>},
    {kModem, "Speed", Listed<&L::speed>},
    {kModem, "User String", Not<Unread::kUsersOwnCommand>},
    {kCom, "Device", Not<Unread::kNotKept>},
    {kCom, "Flow Control", Not<Unread::kNotReported>},
    {kCom, "Baud Rate", ComLine},
    {kCom, "Parity", ComLine},
    {kCom, "Data Bits", ComLine},
    {kCom, "Stop Bits", ComLine},
    {kSelfDial, "Country", Not<Unread::kNotKept>},
    {kSelfDial, "Enable Self-Dial", SelfDial},
    {kSelfDial, "Phone Number1", ListedNumber<&L::phoneNumber1>},
    {kSelfDial, "Phone Number2", ListedNumber<&L::phoneNumber2>},
    {kSelfDial, "Dial Order", DialOrder},
    {kSelfDial, "Transmit ID", SelfDial},
    {kSelfDial, "ID Message", SelfDial},
    {kSelfDial, "Send Delay", SelfDial},
    {kSelfDial, "ACK Message", SelfDial},
    {kSelfDial, "Resend Count", SelfDial},
    {kSelfDial, "Resend Delay", SelfDial},
    // Follows "Retry Count" at the page's next commit; no modem keeps it.
    {kSelfDial, "Retry", Not<Unread::kNotKept>},
    {kSelfDial, "Retry Count", SelfDial},
    {kSelfDial, "Retry Delay", SelfDial},
    {kSelfDial, "Continuous Connection", SelfDial},
    {kSelfDial, "Block Until Connection", SelfDial},
    {kRs485, "RS422/RS485 Mode", Not<Unread::kNotReported>},
    {kRs485, "End Station", Not<Unread::kNotReported>},
    {kRs485, "Master Station", Not<Unread::kNotReported>},
};

const KeyRule& RuleFor(const SettingWords& words) {
    for (const KeyRule& rule : kRules) {
        if (rule.section == words.section && rule.key == words.key) {
            return rule;
        }
    }
    throw std::logic_error("no reading rule for " + std::string(words.key));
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
    for (const SettingWords& words : AllSettingWords()) {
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
