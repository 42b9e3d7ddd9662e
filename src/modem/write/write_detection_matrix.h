#pragma once

#include <string_view>

#include "link/modem_detection.h"

namespace telvar {

// What a configuration write does once it knows which modem answered and which one the user
// chose on the Read Configuration page.
enum class WriteBranch {
    kGeneralPurpose,
    kSelfDialing,
    kRs485,
    kRefuse,
};

struct WriteDecision {
    WriteBranch branch;
    // Sent before a refusal to send the microcontroller that answered away again; empty when
    // none answered.
    std::string_view exitCommand;
    std::string_view refusal;  // the message of a refusal
    // The run's self-dial firmware version drops to 0 before anything else happens.
    bool resetsFirmwareVersion;
};

inline constexpr std::string_view kRs485DetectedMessage =
    "ERROR: RS485/RS422 Modem Detected. Please check the modem type on the Read Configuration "
    "Page.";
inline constexpr std::string_view kSelfDialToRs485Message =
    "ERROR: Self-Dial settings cannot be written to a modem with an RS485/RS422 port.\nPlease "
    "check the modem type on the Read Configuration Page.";
inline constexpr std::string_view kSelfDialDetectedMessage =
    "ERROR: Self-Dial Modem Detected. Please check the modem type on the Read Configuration "
    "Page.";
inline constexpr std::string_view kRs485ToSelfDialMessage =
    "ERROR: RS485/RS422 settings cannot be written to a Self-Dialing modem. Please check the "
    "modem type on the Read Configuration Page.";
inline constexpr std::string_view kSelfDialAsGeneralMessage =
    "ERROR: Cannot configure this Self-Dialing modem as a General Purpose Modem.\nPlease check "
    "the modem type on the Read Configuration Page.";
inline constexpr std::string_view kRs485AsGeneralMessage =
    "ERROR: Cannot configure this modem with an RS485/RS422 port as a General Purpose Modem.\n"
    "Please check the modem type on the Read Configuration Page.";

// A modem type outside the three known ones never runs a branch: it is refused like the type
// whose message the "else" of each row gives.
WriteDecision DecideWrite(DetectedKind detected, int modemType);

}  // namespace telvar
