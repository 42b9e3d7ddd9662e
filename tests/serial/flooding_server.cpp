#include "flooding_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace telvar::testing {

FloodingServer::FloodingServer(std::string pattern, Reading reading) : reading_(reading) {
    while (pattern_.size() < 4096) {
        pattern_ += pattern;
    }
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || pipe2(stop_, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make the flooding server's sockets");
    }
    if (reading_ == Reading::kNeverReads) {
        // A small receive window fills at once, so the client's answers back up soon.
        const int small = 4096;
        setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        listen(listener_, 1) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

FloodingServer::~FloodingServer() {
    const char stop = 's';
    [[maybe_unused]] const ssize_t ignored = write(stop_[1], &stop, 1);
    thread_.join();
    close(listener_);
    close(stop_[0]);
    close(stop_[1]);
}

void FloodingServer::Serve() {
    pollfd watch[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(watch, 2, -1) <= 0 || (watch[1].revents & POLLIN) != 0) {
        return;
    }
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection >= 0) {
        Flood(connection);
        close(connection);
    }
}

void FloodingServer::Flood(int connection) {
    const short events = reading_ == Reading::kReads ? POLLIN | POLLOUT : POLLOUT;
    pollfd watch[2] = {{connection, events, 0}, {stop_[0], POLLIN, 0}};
    char chunk[4096];
    std::size_t offset = 0;  // into the patterns, where the last send stopped
    while (poll(watch, 2, -1) > 0 && (watch[1].revents & POLLIN) == 0) {
        if ((watch[0].revents & (POLLHUP | POLLERR)) != 0) {
            return;
        }
        if ((watch[0].revents & POLLIN) != 0 && recv(connection, chunk, sizeof chunk, 0) == 0) {
            return;
        }
        if ((watch[0].revents & POLLOUT) != 0) {
            const ssize_t sent =
                send(connection, pattern_.data() + offset, pattern_.size() - offset, MSG_NOSIGNAL);
            if (sent > 0) {
                offset = (offset + static_cast<std::size_t>(sent)) % pattern_.size();
            }
        }
    }
}

}  // namespace telvar::testing
