/*
 * Carries the outcome of a file open or save into the application object: committed values first,
 * then the pages' working values, then their flags.
 */
#include "app/file_changes.h"

#include "app/modem_wizard_app.h"

namespace telvar {

void TakeOpenedConfiguration(CModemWizardApp& app, const Configuration& opened) {
    Configuration taken = opened;
    // TakeConfiguration overwrites the firmware version too, so the known one is copied in first.
    taken.selfDialFirmwareVersion = app.selfdialSetup.firmwareVersion;
    app.TakeConfiguration(taken);
    app.comSetup.UpdateControls(false);
    app.modemSetup.UpdateControls(false);
    app.selfdialSetup.UpdateControls(false);
    app.rs485Setup.UpdateControls(false);
    app.ForEachSettingPage([](SettingPage& page) {
        page.saved = true;
        page.written = false;
    });
}

void TakeOpenedFile(CModemWizardApp& app, const Configuration& opened, const std::string& path) {
    app.currentFileName = path;
    TakeOpenedConfiguration(app, opened);
}

void MarkSaved(CModemWizardApp& app) {
    app.ForEachSettingPage([](SettingPage& page) { page.saved = true; });
}

}  // namespace telvar
