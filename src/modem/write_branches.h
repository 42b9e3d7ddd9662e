#pragma once

#include <string>
#include <string_view>

#include "app/modem_wizard_app.h"
#include "link/modem_operation.h"
#include "link/modem_version_text.h"

namespace telvar {

inline constexpr std::string_view kSendingModemCommandsCaption = "Sending Modem Commands...";

// One write into the modem between detection and its end.
struct WriteRun {
    ModemOperation& operation;
    CModemWizardApp& app;
    // The success message, shown at the end when nothing failed.
    std::string summary;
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

// The branches' own failure: the message while the window is still up, then abandon.
BranchEnd AbandonWithMessage(ModemOperation& operation, std::string_view message);

// "<what> Modem Configuration Loaded.\nMicrocontroller version: V1.06".
std::string LoadedSummary(std::string_view what, MicrocontrollerVersion version);

}  // namespace telvar
