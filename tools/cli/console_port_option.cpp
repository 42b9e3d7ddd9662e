#include "console_port_option.h"

#include "config/dunmere_ini.h"
#include "serial/com_port_map.h"
#include "serial/termios_serial_port.h"

namespace telvar::cli {

std::optional<PortOption> ParsePortOption(std::string_view value) {
    if (value.size() == 4 && (value[0] == 'C' || value[0] == 'c') &&
        (value[1] == 'O' || value[1] == 'o') && (value[2] == 'M' || value[2] == 'm') &&
        value[3] >= '1' && value[3] <= '9') {
        return PortOption{value[3] - '1', {}};
    }
    if (value.find('/') != std::string_view::npos) {
        return PortOption{std::nullopt, std::filesystem::path(value)};
    }
    return std::nullopt;
}

std::string PortNameProblem(std::string_view value) {
    return "must be COM1 ... COM9 or a device path, not '" + std::string(value) + "'";
}

SerialPortFactory ConsolePortFactory(const std::optional<PortOption>& option) {
    if (option && !option->comIndex) {
        // Failures name the device rather than the record's "COMn", which would point the user
        // at the wrong port.
        return [device = option->device]() -> std::unique_ptr<SerialPort> {
            auto port = std::make_unique<TermiosSerialPort>([device](int) { return device; });
            port->NameFailuresBy(device.string());
            return port;
        };
    }
    return [] { return std::make_unique<TermiosSerialPort>(SystemPortResolver(FindDunmereIni)); };
}

}  // namespace telvar::cli
