#pragma once

#include <cstddef>

namespace telvar {

// Every setting of a configuration file, in the order of its keys in the file's sections. Code
// that names one setting names it by this, so that the compiler sees a setting that is missing
// from the table of settings.
enum class SettingId : int {
    // "Modem Settings"
    kDescription,
    kModemType,
    kIgnoreDtr,
    kIgnoreCarrier,
    kAutoAnswer,
    kAnswerRings,
    kPowerSave,
    kPowerSaveTime,
    kDisableCorrection,
    kDisableEcho,
    kDisableCompression,
    kModemFlowControl,
    kDetectSpeed,
    kMaxSpeed,
    kSpeed,
    kUserString,
    // "COM Settings"
    kDevice,
    kComFlowControl,
    kBaudRate,
    kParity,
    kDataBits,
    kStopBits,
    // "Self-Dial Settings"
    kCountry,
    kEnableSelfDial,
    kPhoneNumber1,
    kPhoneNumber2,
    kDialOrder,
    kTransmitId,
    kIdMessage,
    kSendDelay,
    kAckMessage,
    kResendCount,
    kResendDelay,
    kRetry,
    kRetryCount,
    kRetryDelay,
    kContinuousConnection,
    kBlockUntilConnection,
    // "RS422/RS485 Settings"
    kRs485Mode,
    kEndStation,
    kMasterStation,
};

inline constexpr std::size_t kSettingCount =
    static_cast<std::size_t>(SettingId::kMasterStation) + 1;

constexpr std::size_t IndexOf(SettingId id) {
    return static_cast<std::size_t>(id);
}

}  // namespace telvar
