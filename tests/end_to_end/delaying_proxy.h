#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "child_process.h"

namespace telvar::testing {

// A slow link of the tests' own (delaying_proxy.py beside this file) on 127.0.0.1 in front of a
// server's TCP port: every piece of data, in each direction, held delay plus a random jitter of
// up to jitter, and never overtaking the piece before it. Ending it ends only this process.
class DelayingProxy {
public:
    DelayingProxy(std::uint16_t target, std::chrono::milliseconds delay,
                  std::chrono::milliseconds jitter);

    bool Ready() const { return port_ != 0; }
    std::uint16_t Port() const { return port_; }

private:
    std::optional<ChildProcess> process_;
    std::uint16_t port_ = 0;
};

// The TCP port of "rfc2217://127.0.0.1:PORT" or "tcp://127.0.0.1:PORT".
std::uint16_t TcpPortOf(const std::string& portName);

}  // namespace telvar::testing
