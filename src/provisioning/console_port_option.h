#pragma once

#include <optional>

#include "link/modem_seams.h"
#include "serial/com_port_map.h"
#include "serial/port_name.h"

namespace telvar::cli {

// Ports for an operation: through the system's COM port map when no port was named or a COM
// name was, else on the named device or device server, whose name then names the port in
// failure messages. comPorts is the run's COM port map, so that dunmere.ini is read once a run;
// without one the factory makes its own.
SerialPortFactory ConsolePortFactory(const std::optional<PortName>& port,
                                     PortResolver comPorts = {});

// The machine's COM port map, with the ports that dunmere.ini's [Serial Ports] names.
PortResolver MachinePortResolver();

}  // namespace telvar::cli
