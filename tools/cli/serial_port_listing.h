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
    std::string name;              // "COM1"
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
};

// The running machine: dunmere.ini, /dev, /sys/class/tty and /dev/serial/by-id.
PortListingSources SystemPortListingSources();

// COM1 ... COM9, leaving out the names that resolve to no device.
std::vector<ListedPort> ListSerialPorts(const PortListingSources& sources);

// One line per port, or one line saying there are none.
std::string FormatPortLines(const std::vector<ListedPort>& ports);
// The same as a JSON document.
std::string FormatPortJson(const std::vector<ListedPort>& ports);

}  // namespace telvar::cli
