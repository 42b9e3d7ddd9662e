#include "provisioning/console_port_option.h"

#include "config/dunmere_ini.h"
#include "serial/mapped_serial_port.h"

namespace telvar::cli {

SerialPortFactory ConsolePortFactory(const std::optional<PortName>& port, PortResolver comPorts) {
    if (port && !port->comIndex) {
        // Failures name the device or server rather than the record's "COMn", which would point
        // the user at the wrong port.
        const std::string name = port->network ? port->network->Name() : port->device.string();
        return [name]() -> std::unique_ptr<SerialPort> {
            auto named = std::make_unique<MappedSerialPort>(FixedPort(name));
            named->NameFailuresBy(name);
            return named;
        };
    }
    if (!comPorts) {
        comPorts = MachinePortResolver();
    }
    return
        [comPorts = std::move(comPorts)] { return std::make_unique<MappedSerialPort>(comPorts); };
}

PortResolver MachinePortResolver() {
    return SystemPortResolver(IniConfiguredPaths(FindDunmereIni));
}

}  // namespace telvar::cli
