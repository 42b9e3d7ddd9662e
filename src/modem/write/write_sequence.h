#pragma once

#include "link/modem_seams.h"
#include "pages/configuration.h"

namespace telvar {

// What a write leaves for the wizard to keep: whether the configuration reached the modem (then
// the four setting pages count as written), and the self-dial firmware version as the run
// learnt it.
struct WriteOutcome {
    bool written = false;
    int selfDialFirmwareVersion = 0;
    bool operator==(const WriteOutcome&) const = default;
};

// Writes configuration into the modem on its COM "Device": detects the modem, refuses one of
// another kind than "Modem Type", then runs the branch of its kind and ends with one message.
// The firmware version starts from configuration's and follows what the run learnt.
//
// A port failure after the run's first write (a device that hangs up, say) ends the run as
// well: the window goes, the port closes, the failure's message is shown and nothing counts as
// written.
WriteOutcome WriteConfigurationToModem(const Configuration& configuration, const ModemSeams& seams);

}  // namespace telvar
