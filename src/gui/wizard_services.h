#pragma once

#include <functional>

#include "link/modem_seams.h"
#include "serial/com_port_map.h"

class QWidget;

namespace telvar {
class CModemWizardApp;
}

namespace telvar::gui {

class OperationRunner;
class WizardDialogs;

// A page's modem operation on a configuration: the wizard's own, or a copy to plan the run on.
using ConfigurationOperation = std::function<bool(CModemWizardApp&, const ModemSeams&)>;

// What the page views share: the configuration, the modal dialogs, the runner of modem
// operations, the COM port map (to show which device a COM name stands for) and the terminal.
struct WizardServices {
    CModemWizardApp& app;
    WizardDialogs& dialogs;
    OperationRunner& operations;
    PortResolver ports;
    // Runs the terminal window modally over parent.
    std::function<void(QWidget* parent)> openTerminal;
    // Learns, before an operation runs, how long its waits take in all (on a copy of the
    // configuration, against no real modem), for the progress window; empty when unknown.
    std::function<void(const ConfigurationOperation&)> planRun = {};
};

}  // namespace telvar::gui
