#pragma once

#include "gui/runner/operation_runner.h"
#include "modem/operation_outcome.h"

namespace telvar {
class CModemWizardApp;
}

namespace telvar::gui {

// What the wizard takes from an operation's outcome, and whether the run succeeded, both read
// off the outcome itself. The end is applied later on the GUI thread, so it holds its values,
// not the outcome's worker-side storage.

// A write: the self-dial firmware version it learnt and, when the configuration reached the
// modem, the written flags.
OperationEnd WriteEnd(CModemWizardApp& app, const OperationOutcome& outcome);

// A self-dial read-back: the firmware version it learnt and, when it succeeded, the settings
// read.
OperationEnd ReadBackEnd(CModemWizardApp& app, OperationOutcome outcome);

}  // namespace telvar::gui
