#pragma once

namespace telvar {
class CModemWizardApp;
}

namespace telvar::gui {

class WizardDialogs;

// Asks "Exit TELVAR Wizard?" when settings that count for the modem type were not saved, or not
// written; true when the wizard may close (nothing to ask, or Yes).
bool ConfirmExit(const CModemWizardApp& app, WizardDialogs& dialogs);

}  // namespace telvar::gui
