#include "serial/tcp_round_trip.h"

// The kernel's own tcp_info: the C library's lacks the least round trip.
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace telvar {

std::optional<TcpRoundTrip> KernelRoundTrip(int fd) {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 || info.tcpi_rtt == 0) {
        return std::nullopt;
    }
    const bool hasLeast = length >= offsetof(tcp_info, tcpi_min_rtt) + sizeof info.tcpi_min_rtt &&
                          info.tcpi_min_rtt != 0;
    return TcpRoundTrip{std::chrono::microseconds{hasLeast ? info.tcpi_min_rtt : info.tcpi_rtt},
                        std::chrono::microseconds{info.tcpi_rttvar}};
}

}  // namespace telvar
