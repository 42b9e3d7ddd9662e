#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "link/modem_detection.h"

namespace telvar {

// The microcontroller's firmware version as its status reply (the answer to "M") gives it.
struct MicrocontrollerVersion {
    unsigned major = 0;
    unsigned minor = 0;
};

// Where the version digits stand in the status reply, counted from its "M=" marker.
inline constexpr std::size_t kMajorVersionOffset = 162;
inline constexpr std::size_t kMinorVersionOffset = 164;

// The version from a status reply; nothing when the reply has no "M=" or the four digits after it
// are missing or not hexadecimal. Only the text before a zero byte counts.
std::optional<MicrocontrollerVersion> ParseMicrocontrollerVersion(std::string_view statusReply);

// "V1.06": major in decimal, minor in decimal with two digits.
std::string FormatMicrocontrollerVersion(MicrocontrollerVersion version);

// The modem's firmware line from its answer to "ATI3": from the first "V" or "P" up to the next
// line end. Nothing when the answer holds neither letter.
std::optional<std::string> FirmwareText(std::string_view ati3Reply);

// 2 when the answer to "ATI3" holds a "P" anywhere, else 1.
int FirmwareRevision(std::string_view ati3Reply);

// "V3.21 Rev 1", when the modem's answer to "ATI3" names its firmware.
std::optional<std::string> FirmwareVersion(std::string_view ati3Reply);

// The name messages give a modem with a microcontroller; empty for none.
std::string_view DetectedModemName(DetectedKind kind);

}  // namespace telvar
