#include "app/modem_wizard_app.h"

namespace telvar {

CModemWizardApp::CModemWizardApp() : modemSetup(readConfig, rs485Setup, selfdialSetup) {
    // The factory values are the value-initialised settings records.
    comSetup.committed = comSetup.factory;
    modemSetup.committed = modemSetup.factory;
    selfdialSetup.committed = selfdialSetup.factory;
    rs485Setup.committed = rs485Setup.factory;
}

Configuration CModemWizardApp::GetConfiguration() const {
    return {static_cast<enum ModemType>(readConfig.modemType),
            description,
            comSetup.committed,
            modemSetup.committed,
            selfdialSetup.committed,
            rs485Setup.committed,
            selfdialSetup.firmwareVersion};
}

void CModemWizardApp::TakeConfiguration(const Configuration& configuration) {
    readConfig.modemType = configuration.modemType;
    description = configuration.description;
    comSetup.committed = configuration.com;
    modemSetup.committed = configuration.modem;
    selfdialSetup.committed = configuration.selfDial;
    rs485Setup.committed = configuration.rs485;
    selfdialSetup.firmwareVersion = configuration.selfDialFirmwareVersion;
}

void CModemWizardApp::MarkWritten() {
    ForEachSettingPage([](SettingPage& page) { page.written = true; });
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
