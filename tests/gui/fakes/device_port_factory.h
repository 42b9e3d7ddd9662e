#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "link/modem_seams.h"
#include "serial/termios_serial_port.h"

namespace telvar::testing {

// Termios ports on one device (a simulated modem's pseudo-terminal) whatever COM number the
// settings name, and without UUCP locks, which a test must not leave behind.
inline SerialPortFactory DevicePortFactory(const std::filesystem::path& device) {
    return [device] {
        return std::make_unique<TermiosSerialPort>([device](int) { return std::optional(device); },
                                                   std::vector<std::filesystem::path>{});
    };
}

}  // namespace telvar::testing
