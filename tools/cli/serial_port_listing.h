#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "serial/com_port_map.h"

namespace telvar::cli {

// One COM name that names a device on this machine, or a device server's port, as
// `telvar-cli ports` shows it.
struct ListedPort {
    std::string name;              // "COM1", empty for a device no COM number is offered
    std::filesystem::path device;  // or the server's port name, "rfc2217://10.1.2.3:4001"
    std::string foundBy;           // "dunmere.ini", "serial UART", "USB" or "ACM"
    std::optional<std::filesystem::path> byId;  // its stable /dev/serial/by-id/ name
    // A device server's port: listed as dunmere.ini names it, without connecting to it.
    bool deviceServer = false;
    bool usable = false;
    std::string problem;  // why this user cannot open it, with the remedy; empty when usable
};

// Where the listing looks; tests point every part at a fake device tree.
struct PortListingSources {
    ComPortSources map;
    std::filesystem::path byIdDir = "/dev/serial/by-id";
    // 0 when this user may open device for reading and writing, else the errno that says why not.
    std::function<int(const std::filesystem::path& device)> accessError;
    // What device is when it is never a modem's line ("the system console"), else nothing.
    std::function<std::optional<std::string>(const std::filesystem::path& device)> consoleRole;
    // Whether device is a terminal device (a serial port or a pseudo-terminal).
    std::function<bool(const std::filesystem::path& device)> isTerminal;
};

// The running machine: dunmere.ini, /dev, /sys/class/tty and /dev/serial/by-id.
PortListingSources SystemPortListingSources();

// COM1 ... COM9, leaving out the names that resolve to no device, then the detected devices kept
// out of the COM numbers (the system console), without a COM name.
std::vector<ListedPort> ListSerialPorts(const PortListingSources& sources);

// One line per port, or one line saying there are none.
std::string FormatPortLines(const std::vector<ListedPort>& ports);
// The same as a JSON document.
std::string FormatPortJson(const std::vector<ListedPort>& ports);

}  // namespace telvar::cli
