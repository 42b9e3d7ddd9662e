#pragma once

#include <string>

#include "pages/configuration.h"
#include "pages/selfdial_firmware.h"

namespace telvar {

// Self-dial flag bits of the "S" record.
inline constexpr int kDialModeMask = 0x03;
inline constexpr int kBlockUntilConnectionBit = 0x40;
inline constexpr int kContinuousConnectionBit = 0x80;

// Firmware (major * 256 + minor) from which the microcontroller understands each optional bit.
inline constexpr int kBlockUntilConnectionFirmware = kBlockComPortFirmware;

inline constexpr std::size_t kSelfDialRecordLength = 27;

// The nine fields of the "S" record in their order. The self-dial status reply reports the same
// fields, so a record can also be made from what a modem reported.
struct SelfDialRecordFields {
    int sendDelay = 0;    // tenths of a second, four digits
    int resendDelay = 0;  // tenths of a second, four digits
    int retryDelay = 0;   // tenths of a second, four digits
    int resendCount = 0;
    int retryCount = 0;
    int selfDialFlags = 0;
    int idMode = 0;
    int baudCode = 0;
    int lineFormatCode = 0;
    bool operator==(const SelfDialRecordFields&) const = default;
};

// The fields a write sends for these settings and this firmware version.
SelfDialRecordFields SelfDialFields(const SelfDialSettings& selfDial, const ComSettings& com,
                                    int firmwareVersion);

// "S", the fields (each clamped to its width) and the sum.
std::string FormatSelfDialRecord(const SelfDialRecordFields& fields);

std::string BuildSelfDialRecord(const SelfDialSettings& selfDial, const ComSettings& com,
                                int firmwareVersion);

}  // namespace telvar
