#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "link/modem_operation.h"
#include "link/modem_version_text.h"
#include "pages/configuration.h"

namespace telvar {

inline constexpr std::string_view kSendingModemCommandsCaption = "Sending Modem Commands...";

// One write into the modem between detection and its end.
struct WriteRun {
    ModemOperation& operation;
    Configuration& configuration;
    // What the branch learnt of the modem, recorded before the success message, which says it.
    ModemFacts facts;
};

// How a branch left the run: on to the common end, or already abandoned after its own message.
enum class BranchEnd {
    kGoToEnd,
    kAbandoned,
};

// Each branch sends what its kind of modem needs; port failures are thrown.
BranchEnd RunGeneralPurposeBranch(WriteRun& run);
BranchEnd RunSelfDialingBranch(WriteRun& run);
BranchEnd RunRs485Branch(WriteRun& run);

// The branches' own failure: the closing message of what the run recorded (a modem error when
// nothing more precise), while the window is still up, then abandon.
BranchEnd AbandonWithClosingMessage(ModemOperation& operation);

// How a microcontroller branch hands the line from the modem's command block to the
// microcontroller: the progress range and store wait of the block, the caption while the
// microcontroller's command mode is entered and the text its acknowledgement holds.
struct MicrocontrollerHandover {
    int commandRange;
    std::chrono::milliseconds storeWait;
    std::string_view commandModeCaption;
    std::string_view acknowledged;
};

// Runs after the branch read the microcontroller's information: abandons when that read failed,
// sends the modem's command block, escapes to the microcontroller and checks its answer. Nothing
// when the microcontroller acknowledged and the branch goes on with its records; otherwise how
// the branch ends (an unacknowledged escape sets the error flag and goes to the end).
std::optional<BranchEnd> HandOverToMicrocontroller(WriteRun& run,
                                                   const MicrocontrollerHandover& handover);

}  // namespace telvar
