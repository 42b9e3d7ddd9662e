#pragma once

#include <functional>

#include "gui/runner/operation_runner.h"
#include "link/modem_seams.h"
#include "pages/configuration.h"
#include "provisioning/run_plan.h"
#include "serial/com_port_map.h"

class QWidget;

namespace telvar {
class CModemWizardApp;
}

namespace telvar::gui {

class WizardDialogs;

// A page's modem operation on a copy of the wizard's configuration: the run's own, or one to plan
// the run on, whose end is never applied.
using ConfigurationOperation = std::function<OperationEnd(const Configuration&, const ModemSeams&)>;
// The waits a page's operation takes on a configuration.
using ConfigurationPlan = std::function<RunPlan(const Configuration&)>;

// What the page views share: the configuration, the modal dialogs, the runner of modem
// operations, the COM port map (to show which device a COM name stands for) and the terminal.
struct WizardServices {
    CModemWizardApp& app;
    WizardDialogs& dialogs;
    OperationRunner& operations;
    PortResolver ports;
    // Runs the terminal window modally over parent.
    std::function<void(QWidget* parent)> openTerminal;
    // Learns, before an operation runs, the waits it will take, for the progress window.
    std::function<void(const RunPlan&)> planRun = {};
};

}  // namespace telvar::gui
