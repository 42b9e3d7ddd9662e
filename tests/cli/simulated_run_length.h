#pragma once

#include <chrono>
#include <sstream>

#include "provisioning/port_operation.h"
#include "serial/link_timing.h"
#include "sim/dry_run.h"
#include "simulated_line.h"

namespace telvar::cli {

// How long the operation lasts on a simulated modem of the configuration's kind, reached over
// link, on a virtual clock.
inline std::chrono::milliseconds SimulatedRunLength(const PortOperation& operation,
                                                    const Configuration& configuration,
                                                    const LinkTiming& link = {}) {
    return DryRunLength(
        configuration,
        [&operation](const Configuration& planned, const ModemSeams& seams) {
            Configuration copy = planned;
            std::ostringstream err;
            RunOperation(operation, copy, DevicePort("/dev/ttyPLAN0"), seams, err);
        },
        link);
}

}  // namespace telvar::cli
