/*
 * Takes SIGINT and SIGTERM through a signalfd on a thread of its own, not in a signal handler, so
 * that answering a signal may lock, allocate and call back. The constructor blocks the signals and
 * starts the thread, which polls that descriptor beside an eventfd; the destructor writes the
 * eventfd to end it. The first signal is kept in received_ and announced with the time left, and
 * the next one ends the process.
 */
#include "interrupt_watch.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

namespace telvar::cli {
namespace {

sigset_t InterruptSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

void SayOnStandardError(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t got = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
        if (got <= 0 && errno != EINTR) {
            return;
        }
        written += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
}

}  // namespace

InterruptWatch::InterruptWatch() {
    const sigset_t signals = InterruptSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signals_ = signalfd(-1, &signals, SFD_CLOEXEC);
    end_ = eventfd(0, EFD_CLOEXEC);
    if (signals_ < 0 || end_ < 0) {
        // Kept before CloseDescriptors, whose close calls may change errno.
        const int error = errno;
        CloseDescriptors();
        throw std::system_error(error, std::generic_category(), "telvar-cli: signal watch");
    }
    watcher_ = std::thread([this] { Watch(); });
}

InterruptWatch::~InterruptWatch() {
    const std::uint64_t one = 1;
    while (::write(end_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    // The thread must have ended before the descriptors are closed, or Watch could poll a number
    // already reused.
    watcher_.join();
    CloseDescriptors();
}

void InterruptWatch::CloseDescriptors() {
    for (const int fd : {signals_, end_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void InterruptWatch::TimeLeftBy(std::function<std::chrono::milliseconds()> timeLeft) {
    const std::lock_guard lock(mutex_);
    timeLeft_ = std::move(timeLeft);
}

// Waits for a signal or for the program's end, whichever comes first: the program must not
// wait for this thread when it ends.
void InterruptWatch::Watch() {
    for (;;) {
        pollfd watched[] = {{signals_, POLLIN, 0}, {end_, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // The end wins when both are ready; a signal pending then is not announced.
        if (watched[1].revents != 0) {
            return;
        }
        signalfd_siginfo taken{};
        if (::read(signals_, &taken, sizeof taken) != static_cast<ssize_t>(sizeof taken)) {
            continue;
        }
        const int signal = static_cast<int>(taken.ssi_signo);
        int none = 0;
        // Succeeds while received_ is 0, so the first signal stays the one reported. A second
        // SIGINT (2) exits with 130, running no destructors and flushing no streams.
        if (!received_.compare_exchange_strong(none, signal)) {
            SayOnStandardError("telvar-cli: ended at once by a second signal\n");
            ::_exit(128 + signal);
        }
        Announce(signal);
    }
}

void InterruptWatch::Announce(int signal) {
    std::chrono::milliseconds left{0};
    {
        // The callback runs under the lock, so it must not call TimeLeftBy, which would deadlock.
        const std::lock_guard lock(mutex_);
        if (timeLeft_) {
            left = timeLeft_();
        }
    }
    const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
    // Rounded up, so that 1200 ms left reads as 2 s.
    const std::string when =
        left.count() > 0
            ? "in about " + std::to_string(std::chrono::ceil<std::chrono::seconds>(left).count()) +
                  " s"
            : "when they have ended";
    SayOnStandardError("telvar-cli: " + name +
                       ": the modem operations under way finish and their report rows are "
                       "written first; telvar-cli then ends, " +
                       when + ". Send it again to end at once.\n");
}

}  // namespace telvar::cli
