#include "gui/runner/configuration_operation.h"

#include <utility>

#include "app/modem_wizard_app.h"

namespace telvar::gui {

void RunOnConfiguration(WizardServices& services, const ConfigurationPlan& plan,
                        ConfigurationOperation operation, OperationRunner::Done done) {
    if (services.operations.IsRunning()) {
        return;
    }
    Configuration configuration = services.app.GetConfiguration();
    if (services.planRun) {
        services.planRun(plan(configuration));
    }
    services.operations.Run(
        [configuration = std::move(configuration), operation = std::move(operation)](
            const ModemSeams& seams) { return operation(configuration, seams); },
        std::move(done));
}

}  // namespace telvar::gui
