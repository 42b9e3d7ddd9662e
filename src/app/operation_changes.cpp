/*
 * Three functions copy an ended operation's results into the application object's setup pages; the
 * read-back and modem-reading ones call UpdateControls once the new values are in place.
 */
#include "app/operation_changes.h"

#include "app/modem_wizard_app.h"

namespace telvar {

void TakeWriteResult(CModemWizardApp& app, bool written, int selfDialFirmwareVersion) {
    app.selfdialSetup.firmwareVersion = selfDialFirmwareVersion;
    if (written) {
        app.MarkWritten();
    }
}

void TakeReadBackResult(CModemWizardApp& app, bool succeeded, const Configuration& readBack) {
    // Set before the success check, so a failed read-back still passes on the version held in
    // readBack.
    app.selfdialSetup.firmwareVersion = readBack.selfDialFirmwareVersion;
    if (!succeeded) {
        return;
    }
    app.comSetup.committed = readBack.com;
    app.selfdialSetup.committed = readBack.selfDial;
    app.comSetup.UpdateControls(false);
    app.selfdialSetup.UpdateControls(true);
}

void TakeModemReading(CModemWizardApp& app, const Configuration& read) {
    app.TakeConfiguration(read);
    app.ForEachSettingPage([](auto& page) {
        page.UpdateControls(false);
        page.ClearFlags();
    });
}

}  // namespace telvar
