#pragma once

#include "link/clock.h"
#include "link/modem_seams.h"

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
};

}  // namespace telvar::gui
