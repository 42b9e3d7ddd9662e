#pragma once

#include <functional>

#include "serial/com_port_map.h"

class QWidget;

namespace telvar {
class CModemWizardApp;
}

namespace telvar::gui {

class OperationRunner;
class WizardDialogs;

// What the page views share: the configuration, the modal dialogs, the runner of modem
// operations, the COM port map (to show which device a COM name stands for) and the terminal.
struct WizardServices {
    CModemWizardApp& app;
    WizardDialogs& dialogs;
    OperationRunner& operations;
    PortResolver ports;
    // Runs the terminal window modally over parent.
    std::function<void(QWidget* parent)> openTerminal;
};

}  // namespace telvar::gui
