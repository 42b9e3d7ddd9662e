#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace telvar {

// The host's side of a pseudo-terminal in real time, for the few end-to-end tests.
class PtyClient {
public:
    explicit PtyClient(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios raw{};
        if (fd_ >= 0 && ::tcgetattr(fd_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(fd_, TCSANOW, &raw);
        }
    }
    ~PtyClient() { Close(); }
    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    void Send(std::string_view text, int waitMs) {
        [[maybe_unused]] const auto sent = ::write(fd_, text.data(), text.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }
    // What has arrived, without waiting; "HANGUP" instead when the line has dropped.
    std::string Reply() {
        std::string reply;
        pollfd fd{fd_, POLLIN, 0};
        while (::poll(&fd, 1, 0) > 0) {
            if (fd.revents & POLLHUP) {
                return "HANGUP";
            }
            char bytes[512];
            const ssize_t got = ::read(fd_, bytes, sizeof bytes);
            if (got <= 0) {
                break;
            }
            reply.append(bytes, static_cast<std::size_t>(got));
        }
        return reply;
    }
    // Waits up to timeoutMs for the line to drop.
    bool HangsUp(int timeoutMs) {
        pollfd fd{fd_, POLLIN, 0};
        return ::poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLHUP) != 0;
    }

private:
    int fd_ = -1;
};

}  // namespace telvar
