#pragma once

#include "pages/com_setup.h"
#include "serial/serial_comm_config.h"

namespace telvar {

// The record for the COM page's committed settings. Each list index selects the code of the
// entry the user saw at that place in the page's list; an index outside the list gives even
// parity, 8 data bits, one stop bit and no flow control.
COXSerialCommConfig LineSettingsFromCom(const ComSettings& com);

// The line the modems' microcontrollers always use: 9600 bit/s, 8 data bits, no parity, one
// stop bit, no flow control, on the port of the "Device" index.
COXSerialCommConfig MicrocontrollerLine(int device);

}  // namespace telvar
