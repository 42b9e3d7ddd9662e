#include "gui/runner/outcome_hand_over.h"

#include <utility>

#include "app/operation_changes.h"

namespace telvar::gui {

OperationEnd WriteEnd(CModemWizardApp& app, const OperationOutcome& outcome) {
    const bool written = outcome.Succeeded();
    const int version = outcome.configuration.selfDialFirmwareVersion;
    return OperationEnd(written,
                        [&app, written, version] { TakeWriteResult(app, written, version); });
}

OperationEnd ReadBackEnd(CModemWizardApp& app, OperationOutcome outcome) {
    const bool succeeded = outcome.Succeeded();
    return OperationEnd(succeeded, [&app, succeeded, read = std::move(outcome.configuration)] {
        TakeReadBackResult(app, succeeded, read);
    });
}

}  // namespace telvar::gui
