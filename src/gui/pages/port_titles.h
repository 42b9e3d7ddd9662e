#pragma once

#include <QString>

#include "serial/com_port_map.h"

namespace telvar {
struct ComSettings;
}

namespace telvar::gui {

// What a COM name stands for, as a user checks it: the device path or the device server's
// address, or "no device".
QString PortDevice(const PortResolver& ports, int portIndex);

// "COM3  /dev/serial/by-id/usb-FTDI_…": the name with its device beside it, a long device
// shortened at its end so that a list of them stays narrow (the whole path is in PortDevice).
QString PortTitle(const PortResolver& ports, int portIndex);

// The port and its line as a terminal's status shows them:
// "COM1  /dev/ttyUSB0    9600 bit/s 8-N-1, flow control Hardware (RTS/CTS)".
QString PortLineTitle(const PortResolver& ports, const ComSettings& com);

}  // namespace telvar::gui
