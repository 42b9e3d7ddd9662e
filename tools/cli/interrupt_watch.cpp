#include "interrupt_watch.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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
    watcher_ = std::jthread([this](std::stop_token stop) { Watch(stop); });
}

InterruptWatch::~InterruptWatch() {
    watcher_.request_stop();
    watcher_.join();
}

void InterruptWatch::TimeLeftBy(std::function<std::chrono::milliseconds()> timeLeft) {
    const std::lock_guard lock(mutex_);
    timeLeft_ = std::move(timeLeft);
}

// Looks for a signal every tenth of a second, so that it can end with the program.
void InterruptWatch::Watch(std::stop_token stop) {
    const sigset_t signals = InterruptSignals();
    const timespec tick{0, 100'000'000};
    while (!stop.stop_requested()) {
        const int signal = sigtimedwait(&signals, nullptr, &tick);
        if (signal <= 0) {
            continue;
        }
        int none = 0;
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
        const std::lock_guard lock(mutex_);
        if (timeLeft_) {
            left = timeLeft_();
        }
    }
    const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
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
