#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "link/modem_seams.h"

namespace telvar::cli {

// What --port names: a COM number, which goes through the COM port map like the wizard's
// "Device", or a device path used as it is.
struct PortOption {
    std::optional<int> comIndex;  // 0 for "COM1"
    std::filesystem::path device;
};

// "COM1" ... "COM9" (any case), or a path that contains a "/"; nothing for anything else.
std::optional<PortOption> ParsePortOption(std::string_view value);

// What is wrong with a name ParsePortOption does not take, for the option or file that named it.
std::string PortNameProblem(std::string_view value);

// Termios ports for an operation: through the system's COM port map when no device was named,
// else on the named device, whose path then names the port in failure messages.
SerialPortFactory ConsolePortFactory(const std::optional<PortOption>& option);

}  // namespace telvar::cli
