#include "pyserial_server.h"

#include <charconv>
#include <chrono>

namespace telvar::testing {

PyserialServer::PyserialServer(const std::string& device, const std::string& hangUpAfter) {
    std::vector<std::string> argv = {TELVAR_PYTHON3, TELVAR_PYSERIAL_SERVER, device};
    if (!hangUpAfter.empty()) {
        argv.insert(argv.end(), {"--hang-up-after", hangUpAfter});
    }
    process_.emplace(argv);
    if (!process_->Started()) {
        return;
    }
    // It names its port once it listens.
    const std::string line = process_->ReadLine(std::chrono::milliseconds{10000});
    unsigned port = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), port);
    if (error == std::errc{} && end == line.data() + line.size() && port > 0 && port < 65536) {
        port_ = static_cast<std::uint16_t>(port);
    }
}

std::string PyserialServer::PortName() const {
    return "rfc2217://127.0.0.1:" + std::to_string(port_);
}

}  // namespace telvar::testing
