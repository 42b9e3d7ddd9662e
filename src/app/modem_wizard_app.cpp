#include "app/modem_wizard_app.h"

namespace telvar {

CModemWizardApp::CModemWizardApp()
    : comSetup(*this),
      modemSetup(*this),
      selfdialSetup(*this),
      rs485Setup(*this),
      writeConfig(*this) {
    // The factory values are the value-initialised settings records.
    comSetup.committed = comSetup.factory;
    modemSetup.committed = modemSetup.factory;
    selfdialSetup.committed = selfdialSetup.factory;
    rs485Setup.committed = rs485Setup.factory;
}

void CModemWizardApp::WinHelp(unsigned long data, HelpCommand command) {
    helpFilePath = HelpFolder(installationDirectory);
    if (helpViewer) {
        helpViewer(helpFilePath, command, data);
    }
}

std::string HelpFolder(const std::string& installationDirectory) {
    return installationDirectory + "/Programs/help";
}

}  // namespace telvar
