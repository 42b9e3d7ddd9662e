#include "expected_run_length.h"

#include "sim/dry_run.h"

namespace telvar::cli {

std::chrono::milliseconds ExpectedRunLength(const std::function<bool(CModemWizardApp&)>& load,
                                            const PortOperation& operation) {
    CModemWizardApp app;
    if (load && !load(app)) {
        return std::chrono::milliseconds{0};
    }
    return DryRunLength(app, [&operation](CModemWizardApp& copy, const ModemSeams& seams) {
        if (operation.audit) {
            operation.audit(copy, seams);
        } else if (operation.run(copy, seams) && operation.check) {
            operation.check(copy, seams);
        }
    });
}

}  // namespace telvar::cli
