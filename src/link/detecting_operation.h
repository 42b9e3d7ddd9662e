#pragma once

#include <functional>

#include "link/modem_detection.h"
#include "link/modem_operation.h"
#include "link/modem_seams.h"
#include "pages/configuration.h"

namespace telvar {

// One modem operation that begins with a detection: opens the port on the line the detection's
// rule picks, shows the progress window with the detection's range and caption, and runs body
// so that a port failure ends the run with its message. Returns what the run recorded, done when
// body succeeded; a failure when the port did not open or a port failure ended the run.
RunRecord RunDetectingOperation(const Configuration& configuration, const ModemSeams& seams,
                                const DetectionParameters& detection,
                                const std::function<bool(ModemOperation&)>& body);

}  // namespace telvar
