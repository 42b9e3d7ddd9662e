#include "pty_modem.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace telvar {
namespace {

// Answers are short; a host that never reads cannot make the simulator hold more than this.
constexpr std::size_t kMostUnsent = 64 * 1024;

[[noreturn]] void ThrowErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

PtyModem::PtyModem(SimOptions options)
    : modem_(std::move(options)), start_(std::chrono::steady_clock::now()) {
    try {
        Create();
    } catch (...) {
        CloseAll();
        throw;
    }
}

void PtyModem::Create() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        ThrowErrno("cannot create a pseudo-terminal");
    }
    const char* name = ::ptsname(master_);
    if (name == nullptr) {
        ThrowErrno("cannot name the pseudo-terminal");
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    termios raw{};
    if (slave_ < 0 || ::tcgetattr(slave_, &raw) != 0) {
        ThrowErrno("cannot open the pseudo-terminal");
    }
    ::cfmakeraw(&raw);
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0 || ::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0 ||
        ::fcntl(master_, F_SETFL, O_NONBLOCK) != 0) {
        ThrowErrno("cannot set up the pseudo-terminal");
    }
}

PtyModem::~PtyModem() {
    if (thread_.joinable()) {
        Stop();
        thread_.join();
    }
    CloseAll();
}

void PtyModem::CloseAll() {
    CloseFd(slave_);
    CloseFd(master_);
    CloseFd(wake_[0]);
    CloseFd(wake_[1]);
}

void PtyModem::ServeInBackground() {
    thread_ = std::thread([this] { Serve(); });
}

void PtyModem::Stop() {
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(wake_[1], &byte, 1);
}

// Ends at Stop(), or should poll itself fail (it cannot for these descriptors).
void PtyModem::Serve() {
    while (true) {
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {master_, POLLIN, 0}};
        if (!unsent_.empty()) {
            fds[1].events |= POLLOUT;
        }
        const nfds_t count = master_ >= 0 ? 2 : 1;
        if (::poll(fds, count, PollTimeout()) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[0].revents != 0) {
            return;
        }
        Exchange(count == 2 ? fds[1].revents : 0);
    }
}

int PtyModem::PollTimeout() const {
    const auto due = modem_.NextEventTime();
    if (!due || master_ < 0) {
        return -1;
    }
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, (*due - Now()).count()));
}

void PtyModem::LogArrival(std::string_view piece) {
    if (arrivals_ == nullptr) {
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line = std::to_string(Now().count()) + " ";
    for (const char byte : piece) {
        const auto value = static_cast<unsigned char>(byte);
        line += kHex[value >> 4];
        line += kHex[value & 0x0F];
    }
    *arrivals_ << line << '\n' << std::flush;
}

void PtyModem::Exchange(short events) {
    if (events & (POLLERR | POLLNVAL)) {
        HangUp();
        return;
    }
    if (events & POLLIN) {
        char bytes[4096];
        const ssize_t got = ::read(master_, bytes, sizeof bytes);
        if (got > 0 && present_.load()) {
            const std::string_view piece(bytes, static_cast<std::size_t>(got));
            LogArrival(piece);
            modem_.Receive(piece, Now());
        }
    }
    if (master_ < 0) {
        return;
    }
    if (!present_.load()) {
        unsent_.clear();
        return;
    }
    modem_.Advance(Now());
    unsent_ += modem_.TakeOutput();
    if (modem_.HungUp()) {
        HangUp();
        return;
    }
    if (unsent_.size() > kMostUnsent) {
        unsent_.erase(0, unsent_.size() - kMostUnsent);
    }
    if (!unsent_.empty()) {
        const ssize_t sent = ::write(master_, unsent_.data(), unsent_.size());
        if (sent > 0) {
            unsent_.erase(0, static_cast<std::size_t>(sent));
        }
    }
}

void PtyModem::HangUp() {
    unsent_.clear();
    CloseFd(slave_);
    CloseFd(master_);
}

std::chrono::milliseconds PtyModem::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_);
}

}  // namespace telvar
