#pragma once

#include <string>

#include "link/virtual_clock.h"
#include "provisioning/port_list.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar::cli {

// A simulated modem on its own line with its own virtual clock.
struct SimulatedLine {
    explicit SimulatedLine(SimOptions options) : modem(std::move(options)), port(modem, clock) {}
    ModemSimulator modem;
    VirtualClock clock;
    SimulatedSerialPort port;
};

// A port named by its device path.
inline NamedPort DevicePort(const std::string& device) {
    NamedPort port;
    port.name = device;
    port.option.device = device;
    return port;
}

}  // namespace telvar::cli
