// Any bytes, sent again and again, as what a device server sends to the RFC 2217 network port,
// from a server that never reads what the port sends back. The open, a read, a write and the
// close must each end within their times, and nothing may crash or grow without bound (the
// fuzzer's memory limit shows the latter).
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "fuzz_check.h"
#include "serial/network_serial_port.h"

using telvar::fuzz::Check;

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Far more than any wait below takes, for a loaded machine.
constexpr auto kLongestCall = 2s;
constexpr telvar::NetworkPortTimes kTimes{20ms, 5ms, 5ms};

// Fills what the socket takes with copies of bytes, without blocking.
void SendWhileTaken(int fd, const std::string& bytes) {
    if (bytes.empty()) {
        return;
    }
    std::size_t offset = 0;
    for (;;) {
        const ssize_t sent =
            send(fd, bytes.data() + offset, bytes.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent <= 0) {
            return;
        }
        offset = (offset + static_cast<std::size_t>(sent)) % bytes.size();
    }
}

template <class Call>
void WithinItsTime(Call call) {
    const auto start = SteadyClock::now();
    try {
        call();
    } catch (const telvar::COXSerialCommException&) {
    }
    Check(SteadyClock::now() - start < kLongestCall);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return 0;
    }
    const int small = 4096;
    setsockopt(pair[0], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    fcntl(pair[1], F_SETFL, fcntl(pair[1], F_GETFL) | O_NONBLOCK);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SendWhileTaken(pair[0], bytes);
    int client = pair[1];
    telvar::NetworkSerialPort port(
        {telvar::NetworkProtocol::kRfc2217, "127.0.0.1", 4001},
        [&client](const telvar::NetworkAddress&, std::chrono::milliseconds) {
            return telvar::TcpConnection{std::exchange(client, -1), {}};
        },
        kTimes);
    telvar::COXSerialCommConfig settings;
    settings.readTimeoutMs = 5;
    settings.writeTimeoutMs = 5;
    bool opened = false;
    WithinItsTime([&] { opened = port.Open(settings, nullptr); });
    if (opened) {
        SendWhileTaken(pair[0], bytes);
        char buffer[64];
        WithinItsTime([&] { port.Read(buffer, sizeof buffer); });
        WithinItsTime([&] { port.Write("AT\r\n", 4); });
        WithinItsTime([&] { port.Close(); });
    }
    if (client >= 0) {
        close(client);
    }
    close(pair[0]);
    return 0;
}
