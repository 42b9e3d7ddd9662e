#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "serial/network_address.h"

namespace telvar {

// What a port name stands for, wherever the user names a port (--port, a list of ports, a
// provisioning sheet): "COM1" ... "COM9" through the COM port map, a device path used as it is,
// or a port on a serial device server. Exactly one of the three is set.
struct PortName {
    std::optional<int> comIndex;  // 0 for "COM1"
    std::filesystem::path device;
    // Last, and empty unless set, so that {comIndex, device} still builds a name.
    std::optional<NetworkAddress> network = std::nullopt;

    bool operator==(const PortName&) const = default;
};

struct ParsedPortName {
    std::optional<PortName> name;
    std::string problem;  // set when name is empty: why the text names no port
};

// "COM1" ... "COM9" (any case), "rfc2217://HOST:PORT", "tcp://HOST:PORT", or a path that
// contains a "/".
ParsedPortName ParsePortName(std::string_view text);

// What every kind of port name looks like, for usage messages.
inline constexpr std::string_view kPortNameForms =
    "COM1 ... COM9, a device path, rfc2217://HOST:PORT or tcp://HOST:PORT";

}  // namespace telvar
