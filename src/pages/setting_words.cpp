#include "pages/setting_words.h"

#include <algorithm>
#include <cstdio>

#include "pages/configuration.h"
#include "pages/configuration_sections.h"
#include "pages/field_validation.h"
#include "pages/modem_setup.h"
#include "pages/selfdial_setup.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

std::string Flag(int flag) {
    return flag != 0 ? "on" : "off";
}

// The list's text, or the number itself for an index the list lacks.
std::string Item(ValueList list, int index) {
    const std::string_view text = ListText(list, index);
    return text.empty() ? std::to_string(index) : std::string(text);
}

std::string Choice(std::span<const std::string_view> choices, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < choices.size()
               ? std::string(choices[static_cast<std::size_t>(index)])
               : std::to_string(index);
}

std::string Number(int value) {
    return std::to_string(value);
}

std::string Seconds(int tenths) {
    return FormatShortNumber(tenths / 10.0);
}

std::string Minutes(int tenths) {
    return FormatShortNumber(tenths / 600.0);
}

const ModemSettings& Modem(const Configuration& configuration) {
    return configuration.modem;
}
const ComSettings& Com(const Configuration& configuration) {
    return configuration.com;
}
const SelfDialSettings& SelfDial(const Configuration& configuration) {
    return configuration.selfDial;
}
const Rs485Settings& Rs485(const Configuration& configuration) {
    return configuration.rs485;
}

// The radio buttons' texts.
constexpr std::string_view kSpeedChoices[] = {"Auto-detect", "Fixed"};
constexpr std::string_view kDialOrderChoices[] = {
    "First Number Only", "Alternate Between 1st and 2nd", "Second Number After Retries"};

constexpr std::string_view kModem = kModemSection;
constexpr std::string_view kCom = kComSection;
constexpr std::string_view kSelfDial = kSelfDialSection;
constexpr std::string_view kRs485 = kRs485Section;

constexpr SettingWords kWords[] = {
    {kModem, "Description", "Description", "",
     [](const Configuration& a) { return QuotedText(a.description); }},
    {kModem, "Modem Type", "Modem Type", "",
     [](const Configuration& a) { return Item(kModemTypeList, a.modemType); }},
    {kModem, "Ignore DTR", "Ignore DTR (assume ON)", "",
     [](const Configuration& a) { return Flag(Modem(a).ignoreDtr); }},
    {kModem, "Ignore Carrier", "Ignore Carrier Detect (force ON)", "",
     [](const Configuration& a) { return Flag(Modem(a).ignoreCarrier); }},
    {kModem, "Auto-Answer", "Enable Auto-Answer", "",
     [](const Configuration& a) { return Flag(Modem(a).autoAnswer); }},
    {kModem, "Answer Rings", "Auto-Answer on", "rings",
     [](const Configuration& a) { return Number(Modem(a).answerRings); }},
    {kModem, "Power Save", "Save Power", "",
     [](const Configuration& a) { return Flag(Modem(a).powerSave); }},
    {kModem, "Power Save Time", "Save Power After", "s",
     [](const Configuration& a) {
         return Number((Modem(a).powerSaveTime + 1) * kPowerSaveStepSeconds);
     }},
    {kModem, "Disable Correction", "Disable Error Correction", "",
     [](const Configuration& a) { return Flag(Modem(a).disableCorrection); }},
    {kModem, "Disable Echo", "Disable Command Echo", "",
     [](const Configuration& a) { return Flag(Modem(a).disableEcho); }},
    {kModem, "Disable Compression", "Disable Data Compression", "",
     [](const Configuration& a) { return Flag(Modem(a).disableCompression); }},
    {kModem, "Flow Control", "Flow Control", "",
     [](const Configuration& a) {
         return Item(kFlowControlList, ListIndex(Modem(a).flowControl));
     }},
    {kModem, "Detect Speed", "Modem to Modem Speed", "",
     [](const Configuration& a) {
         return Choice(kSpeedChoices, Modem(a).detectSpeed == DetectSpeed::kAuto ? 0 : 1);
     }},
    {kModem, "Max Speed", "Auto-detect Speed to", "bit/s",
     [](const Configuration& a) { return Number(Modem(a).maxSpeed); }},
    {kModem, "Speed", "Fixed Speed", "bit/s",
     [](const Configuration& a) { return Number(Modem(a).speed); }},
    {kModem, "User String", "User-Defined \"AT\" String", "",
     [](const Configuration& a) { return QuotedText(Modem(a).userString); }},
    {kCom, "Device", "Device", "",
     [](const Configuration& a) { return "COM" + Number(Com(a).device + 1); }},
    {kCom, "Flow Control", "COM Port Flow Control", "",
     [](const Configuration& a) { return Item(kFlowControlList, ListIndex(Com(a).flowControl)); }},
    {kCom, "Baud Rate", "Baud Rate", "bit/s",
     [](const Configuration& a) { return Number(Com(a).baudRate); }},
    {kCom, "Parity", "Parity", "",
     [](const Configuration& a) { return Item(kParityList, ListIndex(Com(a).parity)); }},
    {kCom, "Data Bits", "Data Bits", "",
     [](const Configuration& a) { return Item(kDataBitsList, ListIndex(Com(a).dataBits)); }},
    {kCom, "Stop Bits", "Stop Bits", "",
     [](const Configuration& a) { return Item(kStopBitsList, ListIndex(Com(a).stopBits)); }},
    {kSelfDial, "Country", "Country", "",
     [](const Configuration& a) { return QuotedText(SelfDial(a).country); }},
    {kSelfDial, "Enable Self-Dial", "Enable Self-Dial", "",
     [](const Configuration& a) { return Flag(SelfDial(a).enableSelfDial); }},
    {kSelfDial, "Phone Number1", "First Phone #", "",
     [](const Configuration& a) { return QuotedText(SelfDial(a).phoneNumber1); }},
    {kSelfDial, "Phone Number2", "Second Phone #", "",
     [](const Configuration& a) { return QuotedText(SelfDial(a).phoneNumber2); }},
    {kSelfDial, "Dial Order", "Phone Number to Use", "",
     [](const Configuration& a) {
         return Choice(kDialOrderChoices, ListIndex(SelfDial(a).dialOrder));
     }},
    {kSelfDial, "Transmit ID", "Transmit an ID", "",
     [](const Configuration& a) { return Flag(SelfDial(a).transmitId); }},
    {kSelfDial, "ID Message", "ID Message", "",
     [](const Configuration& a) { return QuotedText(SelfDial(a).idMessage); }},
    {kSelfDial, "Send Delay", "Send ID Delay", "s",
     [](const Configuration& a) { return Seconds(SelfDial(a).sendDelay); }},
    {kSelfDial, "ACK Message", "ACK Message", "",
     [](const Configuration& a) { return QuotedText(SelfDial(a).ackMessage); }},
    {kSelfDial, "Resend Count", "Resend ID Count", "",
     [](const Configuration& a) { return Number(SelfDial(a).resendCount); }},
    {kSelfDial, "Resend Delay", "Resend ID Delay", "s",
     [](const Configuration& a) { return Seconds(SelfDial(a).resendDelay); }},
    {kSelfDial, "Retry", "Self-Dial Retry", "",
     [](const Configuration& a) { return Flag(SelfDial(a).retry); }},
    {kSelfDial, "Retry Count", "Self-Dial Retry Count", "",
     [](const Configuration& a) { return Number(SelfDial(a).retryCount); }},
    {kSelfDial, "Retry Delay", "Self-Dial Retry Delay", "min",
     [](const Configuration& a) { return Minutes(SelfDial(a).retryDelay); }},
    {kSelfDial, "Continuous Connection", "Continuous Connection Option", "",
     [](const Configuration& a) { return Flag(SelfDial(a).continuousConnection); }},
    {kSelfDial, "Block Until Connection", "Block Com Port Until Connected", "",
     [](const Configuration& a) { return Flag(SelfDial(a).blockUntilConnection); }},
    {kRs485, "RS422/RS485 Mode", "Communication Mode", "",
     [](const Configuration& a) { return Item(kRs485ModeList, ListIndex(Rs485(a).mode)); }},
    {kRs485, "End Station", "End Station on Network", "",
     [](const Configuration& a) { return Flag(Rs485(a).endStation); }},
    {kRs485, "Master Station", "Master Station on Network", "",
     [](const Configuration& a) { return Flag(Rs485(a).masterStation); }},
};

}  // namespace

std::span<const SettingWords> AllSettingWords() {
    return kWords;
}

const SettingWords* FindSettingWords(std::string_view section, std::string_view key) {
    const auto found =
        std::find_if(std::begin(kWords), std::end(kWords),
                     [&](const SettingWords& w) { return w.section == section && w.key == key; });
    return found == std::end(kWords) ? nullptr : found;
}

std::string ReportKey(const SettingWords& words) {
    const auto sharing = std::count_if(std::begin(kWords), std::end(kWords),
                                       [&](const SettingWords& w) { return w.key == words.key; });
    return sharing > 1 ? std::string(words.section) + "/" + std::string(words.key)
                       : std::string(words.key);
}

std::string WithUnit(const SettingWords& words, std::string_view value) {
    return words.unit.empty() ? std::string(value)
                              : std::string(value) + " " + std::string(words.unit);
}

std::string ShownValue(const SettingWords& words, const Configuration& configuration) {
    return WithUnit(words, words.value(configuration));
}

std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '\r':
                quoted += "\\r";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '"':
            case '\\':
                quoted += '\\';
                quoted += c;
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                    quoted += hex;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

}  // namespace telvar
