#include "gui/desktop/quit_on_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cerrno>

namespace telvar::gui {
namespace {

constexpr std::array kQuitSignals{SIGTERM, SIGHUP, SIGINT};

// A signal handler can reach nothing but globals, and may do little more than write(): it
// writes a byte to this socket, whose other end the event loop watches.
std::atomic<int> signalWriteEnd{-1};

void OnQuitSignal(int) {
    const int saved = errno;
    const int fd = signalWriteEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        // A full socket already holds a request; nothing is lost by dropping this one.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
        return;
    }
    readEnd_ = ends[0];
    signalWriteEnd.store(ends[1]);
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitOnSignals::Drain);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        ::sigaction(kQuitSignals[i], &action, &previous_[i]);
    }
}

QuitOnSignals::~QuitOnSignals() {
    if (!notifier_) {
        return;
    }
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        ::sigaction(kQuitSignals[i], &previous_[i], nullptr);
    }
    notifier_.reset();
    ::close(signalWriteEnd.exchange(-1));
    ::close(readEnd_);
}

void QuitOnSignals::Drain() {
    char bytes[64];
    while (::read(readEnd_, bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}

}  // namespace telvar::gui
