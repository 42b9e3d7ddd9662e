#pragma once

#include <optional>
#include <string>

#include "link/modem_detection.h"
#include "link/modem_operation.h"
#include "link/modem_version_text.h"

namespace telvar {

inline constexpr std::string_view kReadingVersionsCaption = "Reading Version Information...";
inline constexpr std::string_view kNoModemMessage = "No response from a modem.";

// What a version query heard; the versions themselves go into the run's record as facts, from
// which the modem's identification is said.
struct VersionReport {
    bool modemAnswered = false;  // false only when nothing answered at all
    // The microcontroller's version, when one answered "M" with it.
    std::optional<MicrocontrollerVersion> microcontroller;
};

// After detection: asks the modem (and its microcontroller, if one answered) for versions and
// records them as the run's facts. Port failures are thrown.
VersionReport ReadModemVersions(ModemOperation& operation, DetectedKind kind);

// The two parts of ReadModemVersions, for an operation that asks the modem for more while an
// RS422/485 microcontroller is still away: the query itself, which leaves a microcontroller that
// reported its version out of its command mode with "X", and the RS422/485 microcontroller's
// closing call, which ends with its "R" command whatever the query found.
VersionReport QueryModemVersions(ModemOperation& operation, DetectedKind kind);
void ResetRs485Microcontroller(ModemOperation& operation);

}  // namespace telvar
