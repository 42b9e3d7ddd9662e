#pragma once

#include <chrono>
#include <optional>

namespace telvar {

// The kernel's figures for a TCP connection's round trip.
struct TcpRoundTrip {
    // The least round trip seen: the path's own, without the delays of acknowledgements the far
    // end held back (delayed ACKs), which swell the smoothed figure even on loopback.
    std::chrono::microseconds least{0};
    std::chrono::microseconds variation{0};
};

// Empty when the kernel has no figure for the socket yet.
std::optional<TcpRoundTrip> KernelRoundTrip(int fd);

}  // namespace telvar
