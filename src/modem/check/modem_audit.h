#pragma once

#include <string>

#include "link/modem_seams.h"
#include "modem/check/write_check.h"
#include "pages/configuration.h"

namespace telvar {

// What an audit of one modem found.
struct ModemAudit {
    // The comparison of what the modem holds with what the configuration would write; a failed
    // read is a failed read-back with its message.
    WriteCheckResult result;
    // How the modem named itself, in Verify Modem Status's words; empty when the read failed
    // before it could.
    std::string identification;
};

// Reads the modem on the configuration's port as ReadModemConfiguration does, sending nothing
// that changes what it holds, and compares what it holds with what a write of the configuration
// would send, as the check after a write does. A modem of another type than the configuration
// names is a difference ("Modem Type"): every setting its reads reached is still compared, and
// the self-dial settings a TELVAR-2 configuration holds are not checked on a modem that does not
// report them. Nothing is shown and the configuration stays as it is.
ModemAudit AuditModem(const Configuration& configuration, const ModemSeams& seams);

}  // namespace telvar
