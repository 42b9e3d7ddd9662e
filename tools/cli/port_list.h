#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console_port_option.h"
#include "serial/com_port_map.h"

namespace telvar::cli {

// A port as the command line named it, and what the name stands for.
struct NamedPort {
    std::string name;
    PortName option;
};

// The most ports a --ports-from list may name.
inline constexpr std::size_t kMaxListedPorts = 64;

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
// a device server's port as "HOST:PORT" (one TCP port serves one protocol).
std::optional<std::filesystem::path> PortDevice(const NamedPort& port,
                                                const PortResolver& resolver);

// The problem when two of the ports are the same port, or would share a transcript or saved
// file; nothing when all are distinct.
std::optional<std::string> FindClashingPorts(std::span<const NamedPort> ports,
                                             const PortResolver& resolver);

}  // namespace telvar::cli
