#pragma once

#include "link/modem_seams.h"
#include "serial/forwarding_port.h"

namespace telvar::testing {

using telvar::ForwardingPort;

// A factory whose every port forwards to port.
inline SerialPortFactory ForwardingFactory(SerialPort& port) {
    return [&port] { return std::make_unique<ForwardingPort>(port); };
}

}  // namespace telvar::testing
