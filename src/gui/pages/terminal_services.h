#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "link/clock.h"
#include "link/modem_seams.h"
#include "serial/com_port_map.h"

namespace telvar {
class CModemWizardApp;
struct PartialLine;
}  // namespace telvar

namespace telvar::gui {

class WizardDialogs;

// What a terminal window needs from the program. The partial line outlives every window: the
// program owns one and hands it to each.
struct TerminalServices {
    CModemWizardApp& app;
    WizardDialogs& dialogs;
    SerialPortFactory makePort;
    // The sleeps of a send; called on a thread of the window's own, never on the GUI thread.
    Clock& clock;
    PartialLine& partialLine;
    // What the COM names stand for, for the status line.
    PortResolver ports;
    // Asks where to save the lines shown; nothing when the user cancels.
    std::function<std::optional<QString>(QWidget* parent)> askSavePath;
};

}  // namespace telvar::gui
