#include "gui/configuration_operation.h"

#include <utility>

namespace telvar::gui {

void RunOnConfiguration(WizardServices& services, ConfigurationOperation operation,
                        OperationRunner::Done done) {
    if (services.operations.IsRunning()) {
        return;
    }
    if (services.planRun) {
        services.planRun(operation);
    }
    CModemWizardApp& app = services.app;
    services.operations.Run([&app, operation = std::move(operation)](
                                const ModemSeams& seams) { return operation(app, seams); },
                            std::move(done));
}

}  // namespace telvar::gui
