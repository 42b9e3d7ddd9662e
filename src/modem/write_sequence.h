#pragma once

#include "app/modem_wizard_app.h"
#include "link/modem_seams.h"

namespace telvar {

// Writes the committed configuration into the modem on the COM page's port: detects the modem,
// refuses one of another kind than "Modem Type", then runs the branch of its kind and ends with
// one message. On success only, the four setting pages count as written; the Self-Dialing page's
// firmware version follows what the run learnt. No setting changes. True on success.
//
// A port failure after the run's first write (a device that hangs up, say) ends the run as
// well: the window goes, the port closes, the failure's message is shown and no flag is set.
bool WriteConfigurationToModem(CModemWizardApp& app, const ModemSeams& seams);

}  // namespace telvar
