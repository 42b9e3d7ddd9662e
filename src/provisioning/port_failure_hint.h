#pragma once

#include <optional>
#include <string>

#include "serial/port_name.h"
#include "serial/serial_comm_exception.h"

namespace telvar::cli {

// The port a failure happened on, as the hint names it: the name the user gave and the device it
// stands for, when that is known and is not the name itself; and whether it is a device server's
// port (named so, or a COM name that stands for one).
struct FailedPort {
    std::string name;
    PortName option;
    std::optional<std::string> device = std::nullopt;
    bool deviceServer = false;
};

// The line that goes before the closing message of a port that could not be opened: the cause
// first, in plain words, then the next step ("telvar-cli: /dev/ttyUSB9 does not exist;
// telvar-cli ports lists this machine's serial ports."). Chosen by the failure's kind and by
// what kind of port it is, never by the message; nothing for a failure that is not an open's.
std::optional<std::string> OpenFailureHint(const COXSerialCommException& failure,
                                           const FailedPort& port);

// "; did you mean /dev/ttyUSB0?" for a port name that names a device without its folder, else
// nothing: what follows the problem of a port name that could not be read.
std::string DeviceFolderQuestion(const std::string& portText);

// What is wrong with a --port value, with the question above after it.
std::string PortOptionProblem(const std::string& portText, const std::string& problem);

}  // namespace telvar::cli
