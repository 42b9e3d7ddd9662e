#pragma once

#include "link/modem_seams.h"
#include "pages/configuration.h"

namespace telvar {

// The COM page's Verify Modem Status: detects the modem on the configured port and reports its
// kind and versions in one message. Nothing is stored. Returns true when a modem answered
// (a microcontroller, or a modem's firmware text), false when nothing did or the run failed.
bool VerifyModemStatus(const Configuration& configuration, const ModemSeams& seams);

}  // namespace telvar
