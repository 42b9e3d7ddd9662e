#pragma once

#include <chrono>
#include <functional>

#include "app/modem_wizard_app.h"
#include "port_run.h"

namespace telvar::cli {

// How long the operation takes on a modem of the configuration's kind that answers at once: it
// is run against a simulated modem on a virtual clock, so the fixed waits add up without being
// spent, over a port reached over link (a local line unless given). Real replies may take another
// branch; this is the length without them.
std::chrono::milliseconds ExpectedRunLength(const std::function<bool(CModemWizardApp&)>& load,
                                            const PortOperation& operation,
                                            const LinkTiming& link = {});

}  // namespace telvar::cli
