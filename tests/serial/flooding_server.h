#pragma once

#include <cstdint>
#include <string>
#include <thread>

#include "serial/network_address.h"

namespace telvar::testing {

// A misbehaving device server on 127.0.0.1: it takes one connection and sends the same bytes
// over it without end, reading what the client sends or never reading it, until it is destroyed.
class FloodingServer {
public:
    enum class Reading { kReads, kNeverReads };

    FloodingServer(std::string pattern, Reading reading);
    ~FloodingServer();
    FloodingServer(const FloodingServer&) = delete;
    FloodingServer& operator=(const FloodingServer&) = delete;

    NetworkAddress Address() const { return {NetworkProtocol::kRfc2217, "127.0.0.1", port_}; }

private:
    void Serve();
    void Flood(int connection);

    std::string pattern_;
    Reading reading_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    std::thread thread_;
};

}  // namespace telvar::testing
