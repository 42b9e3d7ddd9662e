#pragma once

#include <string>

#include "link/modem_detection.h"
#include "link/modem_operation.h"

namespace telvar {

inline constexpr std::string_view kReadingVersionsCaption = "Reading Version Information...";
inline constexpr std::string_view kNoModemMessage = "No response from a modem.";

struct VersionReport {
    std::string message;
    bool modemAnswered = false;  // false only when nothing answered at all
};

// After detection: asks the modem (and its microcontroller, if one answered) for versions and
// returns the message that reports them. Port failures are thrown.
VersionReport ReadModemVersions(ModemOperation& operation, DetectedKind kind);

}  // namespace telvar
