#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace telvar::testing {

// A ser2net of the test's own, in the foreground, on 127.0.0.1 and free TCP ports, in front of
// the given devices, with a configuration file the test writes. It uses no system
// configuration, no UUCP locks and no control port, so a ser2net service of the machine is
// neither used nor disturbed; ending it ends only this process.
class Ser2netServer {
public:
    enum class Accepter { kRfc2217, kRawTcp };
    struct Connection {
        Accepter accepter;
        std::string device;
    };

    // Writes the configuration into folder and starts ser2net; Ready() says whether it listens.
    Ser2netServer(const std::vector<Connection>& connections, const std::filesystem::path& folder);

    // Whether every accepter listened within a few seconds of the start.
    bool Ready() const { return ready_; }
    // "rfc2217://127.0.0.1:PORT" or "tcp://127.0.0.1:PORT" for connection index.
    std::string PortName(std::size_t index) const;
    // "127.0.0.1:PORT", as messages name the server.
    std::string HostAndPort(std::size_t index) const;
    // Ends the server at once, as a crash or a pulled plug would.
    void Kill();

private:
    std::vector<Connection> connections_;
    std::vector<std::uint16_t> ports_;
    std::optional<ChildProcess> process_;
    bool ready_ = false;
};

// A TCP socket bound to 127.0.0.1 and a free port, which it sets; -1 when none could be made.
int BoundLoopbackSocket(std::uint16_t& port);

// A TCP port on 127.0.0.1 that nothing listens on at the moment of the call.
std::uint16_t FreeLoopbackPort();

}  // namespace telvar::testing
