#include "ser2net_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace telvar::testing {
namespace {

using namespace std::chrono_literals;

// Whether a socket listens on 127.0.0.1:port, read from the kernel's table without connecting
// (a connection would make ser2net open the device).
bool Listening(std::uint16_t port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (local == wanted && state == "0A") {
            return true;
        }
    }
    return false;
}

}  // namespace

int BoundLoopbackSocket(std::uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::uint16_t FreeLoopbackPort() {
    std::uint16_t port = 0;
    if (const int probe = BoundLoopbackSocket(port); probe >= 0) {
        close(probe);
    }
    return port;
}

Ser2netServer::Ser2netServer(const std::vector<Connection>& connections,
                             const std::filesystem::path& folder)
    : connections_(connections) {
    const std::filesystem::path config = folder / "ser2net.yaml";
    {
        std::ofstream yaml(config);
        yaml << "%YAML 1.1\n---\n";
        for (std::size_t i = 0; i < connections_.size(); ++i) {
            ports_.push_back(FreeLoopbackPort());
            const bool rfc2217 = connections_[i].accepter == Accepter::kRfc2217;
            yaml << "connection: &modem" << i << "\n"
                 << "  accepter: " << (rfc2217 ? "telnet(rfc2217),tcp" : "tcp") << ",127.0.0.1,"
                 << ports_[i] << "\n"
                 << "  connector: serialdev," << connections_[i].device << ",9600n81,local\n";
        }
    }
    process_.emplace(std::vector<std::string>{TELVAR_SER2NET, "-n", "-u", "-c", config.string()});
    if (!process_->Started()) {
        return;
    }
    // Readiness is the kernel's listening table, looked at until ser2net has bound every port.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        bool all = true;
        for (const std::uint16_t port : ports_) {
            all = all && Listening(port);
        }
        if (all) {
            ready_ = true;
            return;
        }
        poll(nullptr, 0, 10);
    }
}

std::string Ser2netServer::PortName(std::size_t index) const {
    const bool rfc2217 = connections_[index].accepter == Accepter::kRfc2217;
    return (rfc2217 ? "rfc2217://" : "tcp://") + HostAndPort(index);
}

std::string Ser2netServer::HostAndPort(std::size_t index) const {
    return "127.0.0.1:" + std::to_string(ports_[index]);
}

void Ser2netServer::Kill() {
    if (process_) {
        process_->Kill();
    }
}

}  // namespace telvar::testing
