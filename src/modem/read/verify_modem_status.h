#pragma once

#include "link/modem_seams.h"
#include "modem/operation_outcome.h"
#include "pages/configuration.h"

namespace telvar {

// The COM page's Verify Modem Status: detects the modem on the configured port and reports its
// kind and versions in one message. Nothing is stored. Done when a modem answered (a
// microcontroller, or a modem's firmware text); no answer when nothing did.
OperationOutcome VerifyModemStatus(const Configuration& configuration, const ModemSeams& seams);

}  // namespace telvar
