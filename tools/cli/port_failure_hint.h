#pragma once

#include <optional>
#include <string>

#include "serial/port_name.h"
#include "serial/serial_comm_exception.h"

namespace telvar::cli {

// The port a failure happened on, as the hint names it: the name the user gave and the device it
// stands for, when that is known and is not the name itself.
struct FailedPort {
    std::string name;
    PortName option;
    std::optional<std::string> device = std::nullopt;
};

// The line that goes before the closing message of a port that could not be opened: the cause
// first, in plain words, then the next step ("telvar-cli: /dev/ttyUSB9 does not exist;
// telvar-cli ports lists this machine's serial ports."). Chosen by the failure's kind and by
// what kind of port it is, never by the message; nothing for a failure that is not an open's.
std::optional<std::string> OpenFailureHint(const COXSerialCommException& failure,
                                           const FailedPort& port);

// What is wrong with a --port value, with "did you mean /dev/ttyUSB0?" after it when the value
// names a device without its folder.
std::string PortOptionProblem(const std::string& portText, const std::string& problem);

}  // namespace telvar::cli
