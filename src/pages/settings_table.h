#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "pages/configuration.h"
#include "pages/configuration_sections.h"
#include "pages/modem_setup.h"
#include "pages/setting_id.h"
#include "pages/shown_values.h"
#include "pages/stored_value_rules.h"
#include "pages/value_lists.h"

namespace telvar {

// How a configuration file stores a setting after "Key=".
enum class FileCodec {
    kText,         // the text, quoted where reading would alter it
    kEscapedText,  // the same, carriage returns and line feeds as \r and \n
    kInteger,      // a decimal number
    kListEntry,    // the text of the list entry
    kFlag,         // "TRUE" or "FALSE"
};

// Who can tell what a modem holds of a setting.
enum class Reporter {
    kDetection,       // the answers that tell the modem type
    kListing,         // the AT&V listing
    kSelfDialStatus,  // the self-dial status reply of a TELVAR-2
    kNobody,
};

// A setting's value as the file counts it, before its codec turns it into text: a number, a
// list index or a flag, or a text.
using FieldValue = std::variant<int, std::string_view>;

// One setting: where the file keeps it, how its page names and shows it, which field of the
// configuration holds it, how the file stores it, what its page accepts, and who reports it.
struct SettingDescriptor {
    SettingId id;
    std::string_view section;
    std::string_view key;
    std::string_view label;  // of its control on the page
    std::string_view unit;   // "s", "min", "rings", "bit/s"; empty for none
    FileCodec codec;
    ValueList list;  // the entries of kListEntry and kFlag
    Reporter reportedBy;
    FieldValue (*field)(const Configuration&);
    std::string (*value)(const Configuration&);  // in the page's words, without the unit
    PageRule rule;
    // How many of the file's counts make one of the page's unit: the delays are kept in tenths
    // of a second.
    int filePerUnit = 1;
};

namespace settings_table {

using C = Configuration;
using F = FileCodec;
using R = Reporter;
using shown::Choice;
using shown::Flag;
using shown::Item;
using shown::Minutes;
using shown::Number;
using shown::Seconds;

constexpr std::string_view kModem = kModemSection;
constexpr std::string_view kCom = kComSection;
constexpr std::string_view kSelfDial = kSelfDialSection;
constexpr std::string_view kRs485 = kRs485Section;
constexpr ValueList kNoList{0, 0};

// The radio buttons' texts.
inline constexpr std::string_view kSpeedChoices[] = {"Auto-detect", "Fixed"};
inline constexpr std::string_view kDialOrderChoices[] = {
    "First Number Only", "Alternate Between 1st and 2nd", "Second Number After Retries"};

// Stored in seconds; the arithmetic wraps as a 32-bit integer so that any index survives a load.
constexpr int PowerSaveSeconds(int index) {
    return static_cast<int>((static_cast<std::uint32_t>(index) + 1u) * 5u);
}

inline constexpr SettingDescriptor kSettings[] = {
    {SettingId::kDescription,
     kModem,
     "Description",
     "Description",
     "",
     F::kEscapedText,
     kNoList,
     R::kNobody,
     [](const C& a) { return FieldValue(a.description); },
     [](const C& a) { return QuotedText(a.description); },
     {}},
    {SettingId::kModemType, kModem, "Modem Type", "Modem Type", "", F::kListEntry, kModemTypeList,
     R::kDetection, [](const C& a) { return FieldValue(static_cast<int>(a.modemType)); },
     [](const C& a) { return Item(kModemTypeList, a.modemType); },
     rules::kListEntry<kModemTypeList>},
    {SettingId::kIgnoreDtr, kModem, "Ignore DTR", "Ignore DTR (assume ON)", "", F::kFlag,
     kBooleanList, R::kListing, [](const C& a) { return FieldValue(a.modem.ignoreDtr ? 1 : 0); },
     [](const C& a) { return Flag(a.modem.ignoreDtr); }, rules::kFlag},
    {SettingId::kIgnoreCarrier, kModem, "Ignore Carrier", "Ignore Carrier Detect (force ON)", "",
     F::kFlag, kBooleanList, R::kListing,
     [](const C& a) { return FieldValue(a.modem.ignoreCarrier ? 1 : 0); },
     [](const C& a) { return Flag(a.modem.ignoreCarrier); }, rules::kFlag},
    {SettingId::kAutoAnswer, kModem, "Auto-Answer", "Enable Auto-Answer", "", F::kFlag,
     kBooleanList, R::kListing, [](const C& a) { return FieldValue(a.modem.autoAnswer ? 1 : 0); },
     [](const C& a) { return Flag(a.modem.autoAnswer); }, rules::kFlag},
    {SettingId::kAnswerRings, kModem, "Answer Rings", "Auto-Answer on", "rings", F::kInteger,
     kNoList, R::kListing, [](const C& a) { return FieldValue(a.modem.answerRings); },
     [](const C& a) { return Number(a.modem.answerRings); }, rules::kAnswerRings},
    {SettingId::kPowerSave, kModem, "Power Save", "Save Power", "", F::kFlag, kBooleanList,
     R::kListing, [](const C& a) { return FieldValue(a.modem.powerSave ? 1 : 0); },
     [](const C& a) { return Flag(a.modem.powerSave); }, rules::kFlag},
    {SettingId::kPowerSaveTime, kModem, "Power Save Time", "Save Power After", "s", F::kInteger,
     kNoList, R::kListing,
     [](const C& a) { return FieldValue(PowerSaveSeconds(a.modem.powerSaveTime)); },
     [](const C& a) { return Number((a.modem.powerSaveTime + 1) * kPowerSaveStepSeconds); },
     rules::kPowerSaveTime},
    {SettingId::kDisableCorrection, kModem, "Disable Correction", "Disable Error Correction", "",
     F::kFlag, kBooleanList, R::kListing,
     [](const C& a) { return FieldValue(a.modem.disableCorrection ? 1 : 0); },
     [](const C& a) { return Flag(a.modem.disableCorrection); }, rules::kFlag},
    {SettingId::kDisableEcho, kModem, "Disable Echo", "Disable Command Echo", "", F::kFlag,
     kBooleanList, R::kListing, [](const C& a) { return FieldValue(a.modem.disableEcho ? 1 : 0); },
     [](const C& a) { return Flag(a.modem.disableEcho); }, rules::kFlag},
    {SettingId::kDisableCompression, kModem, "Disable Compression", "Disable Data Compression", "",
     F::kFlag, kBooleanList, R::kListing,
     [](const C& a) { return FieldValue(a.modem.disableCompression ? 1 : 0); },
     [](const C& a) { return Flag(a.modem.disableCompression); }, rules::kFlag},
    {SettingId::kModemFlowControl, kModem, "Flow Control", "Flow Control", "", F::kListEntry,
     kFlowControlList, R::kListing,
     [](const C& a) { return FieldValue(ListIndex(a.modem.flowControl)); },
     [](const C& a) { return Item(kFlowControlList, ListIndex(a.modem.flowControl)); },
     rules::kListEntry<kFlowControlList>},
    {SettingId::kDetectSpeed, kModem, "Detect Speed", "Modem to Modem Speed", "", F::kListEntry,
     kDetectSpeedList, R::kListing,
     [](const C& a) { return FieldValue(ListIndex(a.modem.detectSpeed)); },
     [](const C& a) {
         return Choice(kSpeedChoices, a.modem.detectSpeed == DetectSpeed::kAuto ? 0 : 1);
     },
     rules::kListEntry<kDetectSpeedList>},
    {SettingId::kMaxSpeed, kModem, "Max Speed", "Auto-detect Speed to", "bit/s", F::kInteger,
     kNoList, R::kListing, [](const C& a) { return FieldValue(a.modem.maxSpeed); },
     [](const C& a) { return Number(a.modem.maxSpeed); }, rules::kModemSpeed},
    {SettingId::kSpeed, kModem, "Speed", "Fixed Speed", "bit/s", F::kInteger, kNoList, R::kListing,
     [](const C& a) { return FieldValue(a.modem.speed); },
     [](const C& a) { return Number(a.modem.speed); }, rules::kModemSpeed},
    {SettingId::kUserString,
     kModem,
     "User String",
     "User-Defined \"AT\" String",
     "",
     F::kText,
     kNoList,
     R::kNobody,
     [](const C& a) { return FieldValue(a.modem.userString); },
     [](const C& a) { return QuotedText(a.modem.userString); },
     {}},
    {SettingId::kDevice,
     kCom,
     "Device",
     "Device",
     "",
     F::kInteger,
     kNoList,
     R::kNobody,
     [](const C& a) { return FieldValue(a.com.device); },
     [](const C& a) { return "COM" + Number(a.com.device + 1); },
     {}},
    {SettingId::kComFlowControl, kCom, "Flow Control", "COM Port Flow Control", "", F::kListEntry,
     kFlowControlList, R::kNobody,
     [](const C& a) { return FieldValue(ListIndex(a.com.flowControl)); },
     [](const C& a) { return Item(kFlowControlList, ListIndex(a.com.flowControl)); },
     rules::kListEntry<kFlowControlList>},
    {SettingId::kBaudRate, kCom, "Baud Rate", "Baud Rate", "bit/s", F::kInteger, kNoList,
     R::kSelfDialStatus, [](const C& a) { return FieldValue(a.com.baudRate); },
     [](const C& a) { return Number(a.com.baudRate); }, rules::kBaudRate},
    {SettingId::kParity, kCom, "Parity", "Parity", "", F::kListEntry, kParityList,
     R::kSelfDialStatus, [](const C& a) { return FieldValue(ListIndex(a.com.parity)); },
     [](const C& a) { return Item(kParityList, ListIndex(a.com.parity)); },
     rules::kListEntry<kParityList>},
    {SettingId::kDataBits, kCom, "Data Bits", "Data Bits", "", F::kListEntry, kDataBitsList,
     R::kSelfDialStatus, [](const C& a) { return FieldValue(ListIndex(a.com.dataBits)); },
     [](const C& a) { return Item(kDataBitsList, ListIndex(a.com.dataBits)); },
     rules::kListEntry<kDataBitsList>},
    {SettingId::kStopBits, kCom, "Stop Bits", "Stop Bits", "", F::kListEntry, kStopBitsList,
     R::kSelfDialStatus, [](const C& a) { return FieldValue(ListIndex(a.com.stopBits)); },
     [](const C& a) { return Item(kStopBitsList, ListIndex(a.com.stopBits)); },
     rules::kListEntry<kStopBitsList>},
    {SettingId::kCountry, kSelfDial, "Country", "Country", "", F::kText, kNoList, R::kNobody,
     [](const C& a) { return FieldValue(a.selfDial.country); },
     [](const C& a) { return QuotedText(a.selfDial.country); }, rules::kCountry},
    {SettingId::kEnableSelfDial, kSelfDial, "Enable Self-Dial", "Enable Self-Dial", "", F::kFlag,
     kBooleanList, R::kSelfDialStatus,
     [](const C& a) { return FieldValue(a.selfDial.enableSelfDial ? 1 : 0); },
     [](const C& a) { return Flag(a.selfDial.enableSelfDial); }, rules::kFlag},
    {SettingId::kPhoneNumber1, kSelfDial, "Phone Number1", "First Phone #", "", F::kText, kNoList,
     R::kListing, [](const C& a) { return FieldValue(a.selfDial.phoneNumber1); },
     [](const C& a) { return QuotedText(a.selfDial.phoneNumber1); }, rules::kShortText},
    {SettingId::kPhoneNumber2, kSelfDial, "Phone Number2", "Second Phone #", "", F::kText, kNoList,
     R::kListing, [](const C& a) { return FieldValue(a.selfDial.phoneNumber2); },
     [](const C& a) { return QuotedText(a.selfDial.phoneNumber2); }, rules::kShortText},
    {SettingId::kDialOrder, kSelfDial, "Dial Order", "Phone Number to Use", "", F::kListEntry,
     kDialOrderList, R::kSelfDialStatus,
     [](const C& a) { return FieldValue(ListIndex(a.selfDial.dialOrder)); },
     [](const C& a) { return Choice(kDialOrderChoices, ListIndex(a.selfDial.dialOrder)); },
     rules::kListEntry<kDialOrderList>},
    {SettingId::kTransmitId, kSelfDial, "Transmit ID", "Transmit an ID", "", F::kFlag, kBooleanList,
     R::kSelfDialStatus, [](const C& a) { return FieldValue(a.selfDial.transmitId ? 1 : 0); },
     [](const C& a) { return Flag(a.selfDial.transmitId); }, rules::kFlag},
    {SettingId::kIdMessage, kSelfDial, "ID Message", "ID Message", "", F::kEscapedText, kNoList,
     R::kSelfDialStatus, [](const C& a) { return FieldValue(a.selfDial.idMessage); },
     [](const C& a) { return QuotedText(a.selfDial.idMessage); }, rules::kShortText},
    {SettingId::kSendDelay, kSelfDial, "Send Delay", "Send ID Delay", "s", F::kInteger, kNoList,
     R::kSelfDialStatus, [](const C& a) { return FieldValue(a.selfDial.sendDelay); },
     [](const C& a) { return Seconds(a.selfDial.sendDelay); }, rules::kDelay, 10},
    {SettingId::kAckMessage, kSelfDial, "ACK Message", "ACK Message", "", F::kText, kNoList,
     R::kSelfDialStatus, [](const C& a) { return FieldValue(a.selfDial.ackMessage); },
     [](const C& a) { return QuotedText(a.selfDial.ackMessage); }, rules::kShortText},
    {SettingId::kResendCount, kSelfDial, "Resend Count", "Resend ID Count", "", F::kInteger,
     kNoList, R::kSelfDialStatus, [](const C& a) { return FieldValue(a.selfDial.resendCount); },
     [](const C& a) { return Number(a.selfDial.resendCount); }, rules::kResendCount},
    {SettingId::kResendDelay, kSelfDial, "Resend Delay", "Resend ID Delay", "s", F::kInteger,
     kNoList, R::kSelfDialStatus, [](const C& a) { return FieldValue(a.selfDial.resendDelay); },
     [](const C& a) { return Seconds(a.selfDial.resendDelay); }, rules::kDelay, 10},
    // Follows "Retry Count" at the page's next commit; no modem keeps it.
    {SettingId::kRetry, kSelfDial, "Retry", "Self-Dial Retry", "", F::kFlag, kBooleanList,
     R::kNobody, [](const C& a) { return FieldValue(a.selfDial.retry ? 1 : 0); },
     [](const C& a) { return Flag(a.selfDial.retry); }, rules::kFlag},
    {SettingId::kRetryCount, kSelfDial, "Retry Count", "Self-Dial Retry Count", "", F::kInteger,
     kNoList, R::kSelfDialStatus, [](const C& a) { return FieldValue(a.selfDial.retryCount); },
     [](const C& a) { return Number(a.selfDial.retryCount); }, rules::kRetryCount},
    {SettingId::kRetryDelay, kSelfDial, "Retry Delay", "Self-Dial Retry Delay", "min", F::kInteger,
     kNoList, R::kSelfDialStatus, [](const C& a) { return FieldValue(a.selfDial.retryDelay); },
     [](const C& a) { return Minutes(a.selfDial.retryDelay); }, rules::kRetryDelay, 600},
    {SettingId::kContinuousConnection, kSelfDial, "Continuous Connection",
     "Continuous Connection Option", "", F::kFlag, kBooleanList, R::kSelfDialStatus,
     [](const C& a) { return FieldValue(a.selfDial.continuousConnection ? 1 : 0); },
     [](const C& a) { return Flag(a.selfDial.continuousConnection); }, rules::kFlag},
    {SettingId::kBlockUntilConnection, kSelfDial, "Block Until Connection",
     "Block Com Port Until Connected", "", F::kFlag, kBooleanList, R::kSelfDialStatus,
     [](const C& a) { return FieldValue(a.selfDial.blockUntilConnection ? 1 : 0); },
     [](const C& a) { return Flag(a.selfDial.blockUntilConnection); }, rules::kFlag},
    {SettingId::kRs485Mode, kRs485, "RS422/RS485 Mode", "Communication Mode", "", F::kListEntry,
     kRs485ModeList, R::kNobody, [](const C& a) { return FieldValue(ListIndex(a.rs485.mode)); },
     [](const C& a) { return Item(kRs485ModeList, ListIndex(a.rs485.mode)); },
     rules::kListEntry<kRs485ModeList>},
    {SettingId::kEndStation, kRs485, "End Station", "End Station on Network", "", F::kFlag,
     kBooleanList, R::kNobody, [](const C& a) { return FieldValue(a.rs485.endStation ? 1 : 0); },
     [](const C& a) { return Flag(a.rs485.endStation); }, rules::kFlag},
    {SettingId::kMasterStation, kRs485, "Master Station", "Master Station on Network", "", F::kFlag,
     kBooleanList, R::kNobody, [](const C& a) { return FieldValue(a.rs485.masterStation ? 1 : 0); },
     [](const C& a) { return Flag(a.rs485.masterStation); }, rules::kFlag},
};

// Every setting has its entry, at the place of its id.
constexpr bool EveryIdInItsPlace() {
    for (std::size_t i = 0; i < std::size(kSettings); ++i) {
        if (IndexOf(kSettings[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(std::size(kSettings) == kSettingCount, "a setting is missing from the table");
static_assert(EveryIdInItsPlace(), "the table's entries must follow the order of SettingId");

}  // namespace settings_table

// Every setting of a configuration file, in the file's order.
constexpr std::span<const SettingDescriptor> AllSettings() {
    return settings_table::kSettings;
}

constexpr const SettingDescriptor& Setting(SettingId id) {
    return settings_table::kSettings[IndexOf(id)];
}

// Nothing for a key no section holds. Section and key are matched exactly.
constexpr const SettingDescriptor* FindSetting(std::string_view section, std::string_view key) {
    for (const SettingDescriptor& setting : settings_table::kSettings) {
        if (setting.section == section && setting.key == key) {
            return &setting;
        }
    }
    return nullptr;
}

}  // namespace telvar
