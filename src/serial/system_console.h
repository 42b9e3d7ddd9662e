#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace telvar {

// Where the program learns which terminals are not a modem's line. Injected so that tests use a
// table of device kinds without the machine's own.
struct ConsoleSources {
    // Holds console/active, the kernel's console devices ("tty0 ttyS0").
    std::filesystem::path sysClassTty = "/sys/class/tty";
    // The device number of this program's session terminal, nothing without one.
    std::function<std::optional<dev_t>()> sessionTerminal;
    // A device's number, nothing when the path names no device.
    std::function<std::optional<dev_t>(const std::filesystem::path&)> deviceNumber;
};

// The running machine's: /sys/class/tty, /proc/self/stat and stat().
ConsoleSources SystemConsoleSources();

// What device is when it must never be taken for a modem's line: "the system console" (the
// kernel writes its messages there, and a console login may run on it) or "this program's own
// terminal" (/dev/tty, or the session's terminal by any name). Nothing for any other device.
std::optional<std::string> ConsoleRole(const std::filesystem::path& device,
                                       const ConsoleSources& sources);

}  // namespace telvar
