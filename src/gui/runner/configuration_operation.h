#pragma once

#include "gui/runner/operation_runner.h"
#include "gui/wizard_services.h"

namespace telvar::gui {

// Runs a page's modem operation on a copy of the wizard's configuration, after its plan on that
// copy was handed on (WizardServices::planRun) so that the progress window can show the whole
// run. What the operation ends with is applied to the wizard on the GUI thread. Nothing runs
// while another operation does.
void RunOnConfiguration(WizardServices& services, const ConfigurationPlan& plan,
                        ConfigurationOperation operation, OperationRunner::Done done = {});

}  // namespace telvar::gui
