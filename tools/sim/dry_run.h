#pragma once

#include <chrono>
#include <functional>

#include "link/modem_seams.h"
#include "pages/configuration.h"

namespace telvar {

// How long an operation waits in all on a modem of the configuration's kind that answers at
// once: the operation runs on the configuration against a simulated modem on a
// virtual clock, so that the fixed waits add up without being spent. Nothing is shown and every
// question is answered No. Real replies may take another branch; this is the length without
// them. Over a link that is not a local line, the exchange waits for the simulated modem as it
// will for one behind that link.
std::chrono::milliseconds DryRunLength(
    const Configuration& configuration,
    const std::function<void(const Configuration&, const ModemSeams&)>& operation,
    const LinkTiming& link = {});

}  // namespace telvar
