/*
 * Runs the proxy script as a child process and learns its port from the first line it prints. Port
 * 0 stands for every failure: no start, no line within ten seconds, or text that is no port.
 */
#include "delaying_proxy.h"

#include <charconv>

namespace telvar::testing {
namespace {

std::uint16_t ParsePort(std::string_view digits) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The whole text must be a number from 1 to 65535: "80x" stops before the end and "70000" is
    // too large, so both give 0.
    if (error != std::errc{} || end != digits.data() + digits.size() || port == 0 || port > 65535) {
        return 0;
    }
    return static_cast<std::uint16_t>(port);
}

}  // namespace

DelayingProxy::DelayingProxy(std::uint16_t target, std::chrono::milliseconds delay,
                             std::chrono::milliseconds jitter) {
    process_.emplace(std::vector<std::string>{TELVAR_PYTHON3, TELVAR_DELAYING_PROXY,
                                              std::to_string(target), std::to_string(delay.count()),
                                              std::to_string(jitter.count())});
    if (process_->Started()) {
        // It names its port once it listens.
        port_ = ParsePort(process_->ReadLine(std::chrono::milliseconds{10000}));
    }
}

std::uint16_t TcpPortOf(const std::string& portName) {
    // The last colon is the one before the port; the first follows the scheme.
    const std::size_t colon = portName.rfind(':');
    return colon == std::string::npos ? 0 : ParsePort(std::string_view(portName).substr(colon + 1));
}

}  // namespace telvar::testing
