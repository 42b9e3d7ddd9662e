#include "scripted_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "serial/com_port_control.h"

namespace telvar::testing {

ScriptedServer::ScriptedServer(std::vector<ServerStep> script, bool closeAtEnd)
    : script_(std::move(script)), closeAtEnd_(closeAtEnd) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0 ||
        pipe2(stop_, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make the socket pair");
    }
    server_ = pair[0];
    client_ = pair[1];
    fcntl(client_, F_SETFL, fcntl(client_, F_GETFL) | O_NONBLOCK);
    thread_ = std::thread([this] { Serve(); });
}

ScriptedServer::~ScriptedServer() {
    const char stop = 's';
    [[maybe_unused]] const ssize_t ignored = write(stop_[1], &stop, 1);
    thread_.join();
    close(server_);
    if (client_ >= 0) {
        close(client_);
    }
    close(stop_[0]);
    close(stop_[1]);
}

NetworkConnector ScriptedServer::Connector() {
    return [this](const NetworkAddress&, std::chrono::milliseconds) {
        const std::lock_guard lock(mutex_);
        TcpConnection connection;
        connection.fd = std::exchange(client_, -1);
        if (connection.fd < 0) {
            connection.problem = {PortFailureKind::kOther,
                                  "the scripted server takes one connection"};
        }
        return connection;
    };
}

void ScriptedServer::Send(const std::string& bytes) {
    const std::lock_guard lock(mutex_);
    if (server_ >= 0) {
        [[maybe_unused]] const ssize_t ignored =
            send(server_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
}

void ScriptedServer::Close() {
    const std::lock_guard lock(mutex_);
    if (server_ >= 0) {
        shutdown(server_, SHUT_RDWR);
    }
}

bool ScriptedServer::AwaitReceived(const std::string& text, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout,
                             [&] { return received_.find(text) != std::string::npos; });
}

bool ScriptedServer::AwaitClientClosed(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return clientClosed_; });
}

std::string ScriptedServer::Received() {
    const std::lock_guard lock(mutex_);
    return received_;
}

void ScriptedServer::Serve() {
    {
        const std::lock_guard lock(mutex_);
        RunScript();
    }
    pollfd watch[2] = {{server_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    for (;;) {
        if (poll(watch, 2, -1) < 0 || (watch[1].revents & POLLIN) != 0) {
            return;
        }
        char chunk[4096];
        const ssize_t got = recv(server_, chunk, sizeof chunk, 0);
        const std::lock_guard lock(mutex_);
        if (got <= 0) {
            clientClosed_ = true;
            changed_.notify_all();
            return;
        }
        received_.append(chunk, static_cast<std::size_t>(got));
        changed_.notify_all();
        RunScript();
    }
}

// Called with the mutex held.
void ScriptedServer::RunScript() {
    while (nextStep_ < script_.size()) {
        const ServerStep& step = script_[nextStep_];
        const std::size_t found = received_.find(step.awaited, searchFrom_);
        if (found == std::string::npos) {
            return;
        }
        searchFrom_ = found + step.awaited.size();
        [[maybe_unused]] const ssize_t ignored =
            send(server_, step.answer.data(), step.answer.size(), MSG_NOSIGNAL);
        ++nextStep_;
    }
    if (closeAtEnd_) {
        closeAtEnd_ = false;
        shutdown(server_, SHUT_WR);
    }
}

std::string ComPortAnswerBytes(std::uint8_t command, std::uint32_t value) {
    return EncodeComPortRequest(
        {static_cast<std::uint8_t>(command + com_port::kServerAnswerOffset), value});
}

}  // namespace telvar::testing
