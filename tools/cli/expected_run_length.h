#pragma once

#include <chrono>
#include <functional>

#include "pages/configuration.h"
#include "port_run.h"

namespace telvar::cli {

// How long the operation takes on a modem of the configuration's kind that answers at once: it
// is run against a simulated modem on a virtual clock, so the fixed waits add up without being
// spent. Real replies may take another branch; this is the length without them.
std::chrono::milliseconds ExpectedRunLength(const std::function<bool(Configuration&)>& load,
                                            const PortOperation& operation);

}  // namespace telvar::cli
