#pragma once

#include "link/modem_seams.h"
#include "modem/operation_outcome.h"
#include "pages/configuration.h"

namespace telvar {

// Writes configuration into the modem on its COM "Device": detects the modem, refuses one of
// another kind than "Modem Type", then runs the branch of its kind and ends with one message.
// Done when the configuration reached the modem (then the four setting pages count as written).
// The outcome's firmware version starts from configuration's and follows what the run learnt.
//
// A port failure after the run's first write (a device that hangs up, say) ends the run as
// well: the window goes, the port closes, the failure's message is shown and nothing counts as
// written. So does an error in the data the modem sent back, though the run goes on to its end.
OperationOutcome WriteConfigurationToModem(const Configuration& configuration,
                                           const ModemSeams& seams);

}  // namespace telvar
