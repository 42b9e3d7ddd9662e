#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvar {

// How a serial device server passes the line on: RFC 2217 is telnet with the COM-PORT-OPTION,
// through which the line settings reach the server's serial port; raw TCP carries the bytes
// alone.
enum class NetworkProtocol { kRfc2217, kRawTcp };

// A port on a serial device server: "rfc2217://HOST:PORT" or "tcp://HOST:PORT", an IPv6 address
// in brackets ("rfc2217://[fd00::2]:4001"), and "?latency=MS" after it where the user knows the
// link's round trip to be longer than the port can measure.
struct NetworkAddress {
    NetworkProtocol protocol = NetworkProtocol::kRfc2217;
    std::string host;  // a name or an address, without brackets
    std::uint16_t port = 0;
    // The least round trip the exchange is to count with; 0 when the address names none.
    std::chrono::milliseconds latencyFloor{0};

    // The port's name as the user writes it, with its "?latency=MS".
    std::string Name() const;
    // "10.1.2.3:4001", "[fd00::2]:4001": how messages name the server.
    std::string HostAndPort() const;
    // HostAndPort the same however the host is written: a host name in lower case, an IPv6
    // address in its shortest form ("[FD00:0::2]" is "[fd00::2]").
    std::string CanonicalHostAndPort() const;

    bool operator==(const NetworkAddress&) const = default;
};

// Whether text is written as a network port ("rfc2217://" or "tcp://", in any case), so that a
// malformed one is reported as such rather than taken for something else.
bool HasNetworkScheme(std::string_view text);

struct ParsedNetworkAddress {
    std::optional<NetworkAddress> address;
    std::string problem;  // set when address is empty
};

// "rfc2217://HOST:PORT" or "tcp://HOST:PORT" with a host name, an IPv4 address or a bracketed
// IPv6 address, and a port from 1 to 65535. An IPv4 address is four decimal numbers from 0 to
// 255 without leading zeros; octal, hexadecimal and short forms are refused, saying why. After
// it, "?latency=MS" (1 to kLongestLatencyFloor milliseconds) and nothing else.
inline constexpr std::chrono::milliseconds kLongestLatencyFloor{60000};
ParsedNetworkAddress ParseNetworkAddress(std::string_view text);

}  // namespace telvar
