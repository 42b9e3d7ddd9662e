#pragma once

#include "link/modem_detection.h"
#include "pages/configuration.h"
#include "serial/serial_comm_config.h"

namespace telvar {

// The settings an operation opens its port with: the port of the COM page's "Device", and the
// COM page's line for a TELVAR-1 where the rule allows it, else the microcontroller's line.
COXSerialCommConfig OperationLineSettings(const Configuration& configuration, LineRule rule);

}  // namespace telvar
