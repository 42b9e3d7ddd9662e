#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "provisioning/console_port_option.h"
#include "provisioning/provisioning_sheet.h"
#include "serial/com_port_map.h"

namespace telvar::cli {

// A port as the command line named it, and what the name stands for.
struct NamedPort {
    std::string name;
    PortName option;
};

// The most ports a --ports-from list may name, as many as a sheet.
inline constexpr std::size_t kMaxListedPorts = kMostPortsInARun;

// The ports of a --ports-from list: one per line, "#" starting a comment, blank lines ignored.
// The problem (naming the file and line) when the list is not a regular file that can be read,
// names something that is not a port or names more than kMaxListedPorts ports.
struct PortListResult {
    std::vector<NamedPort> ports;
    std::optional<std::string> problem;
};
PortListResult ReadPortList(const std::filesystem::path& list);

// What a port's name contributes to the files made for it: "COM2" for a COM name, the last
// component of a device path ("ttyUSB0" for "/dev/ttyUSB0"), the protocol, host and port of a
// device server's port ("rfc2217-10.1.2.3-4001"; an IPv6 address's colons become dashes).
std::string PortFileName(const NamedPort& port);

// The device a port stands for: a COM name through resolver (nothing when it names none), a
// path made absolute with its links followed, so that two spellings of one device compare equal,
// a device server's port as "HOST:PORT" with the host in one spelling (one TCP port serves one
// protocol).
std::optional<std::filesystem::path> PortDevice(const NamedPort& port,
                                                const PortResolver& resolver);

// A port as the user named it, with the device it stands for after it when that is known and
// says more: "COM3 (/dev/ttyUSB0)".
std::string NameWithDevice(const std::string& name, const std::optional<std::string>& device);

// Whether the port is on a serial device server: named by its address, or a COM name that the
// map gives one.
bool OnDeviceServer(const NamedPort& port, const PortResolver& resolver);

// Whether two names stand for one port: the same COM number, or the same device.
bool NameSamePort(const NamedPort& a, const NamedPort& b, const PortResolver& resolver);

// A port that is the same port as one before it, or would share a transcript or saved file
// with it: the later port's position and the problem.
struct PortClash {
    std::size_t port = 0;
    std::string problem;
};

// Every port that clashes with one named before it.
std::vector<PortClash> FindPortClashes(std::span<const NamedPort> ports,
                                       const PortResolver& resolver);

// The first clash's problem; nothing when all are distinct.
std::optional<std::string> FindClashingPorts(std::span<const NamedPort> ports,
                                             const PortResolver& resolver);

}  // namespace telvar::cli
