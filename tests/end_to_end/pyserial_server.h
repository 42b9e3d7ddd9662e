#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace telvar::testing {

// The RFC 2217 server of Debian's python3-serial (rfc2217_pyserial_server.py beside this file)
// in front of a device, on 127.0.0.1 and a free TCP port; a second real server beside ser2net.
// Ending it ends only this process.
class PyserialServer {
public:
    // hangUpAfter: the server closes a client's connection once the client has sent it (C
    // escapes allowed), before passing it on; empty for a faithful server.
    explicit PyserialServer(const std::string& device, const std::string& hangUpAfter = {});

    // Whether it listens.
    bool Ready() const { return port_ != 0; }
    // "rfc2217://127.0.0.1:PORT"
    std::string PortName() const;

private:
    std::optional<ChildProcess> process_;
    std::uint16_t port_ = 0;
};

}  // namespace telvar::testing
