#pragma once

#include <string>

#include "link/modem_seams.h"
#include "modem/check/write_check.h"
#include "pages/configuration.h"

namespace telvar {

struct OperationOutcome;

// Reads the modem on the configuration's port as ReadModemConfiguration does, sending nothing
// that changes what it holds, and compares what it holds with what a write of the configuration
// would send, as the check after a write does. A modem of another type than the configuration
// names is a difference ("Modem Type"): every setting its reads reached is still compared, and
// the self-dial settings a TELVAR-2 configuration holds are not checked on a modem that does not
// report them. Nothing is shown and the configuration stays as it is.
//
// The outcome's check is the comparison, a failed read being a failed read-back with its
// message; its identification is how the modem named itself, in Verify Modem Status's words
// (empty when the read failed before it could). A read that met an error in the modem's data
// fails as a port failure, whatever it proved.
OperationOutcome AuditModem(const Configuration& configuration, const ModemSeams& seams);

}  // namespace telvar
