#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace telvar::cli {

// SIGINT and SIGTERM for telvar-cli. The first lets every modem operation under way finish, as
// an operation that stops halfway can leave a modem reset without its configuration: no new try
// starts, the running ones end and write their report rows, and the program then exits with
// 128 plus the signal's number. It says so on standard error, with the time that will take. A
// second signal ends the program at once.
//
// Make it first thing in main, before any other thread: the signals are blocked in the thread
// that makes it, and so in every thread started after it, and are taken by a thread of its own.
class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The first signal taken, 0 while none came.
    int Received() const { return received_.load(); }
    // How long the operations under way still take, as a run works it out; zero when unknown.
    void TimeLeftBy(std::function<std::chrono::milliseconds()> timeLeft);

private:
    void Watch();
    void Announce(int signal);
    void CloseDescriptors();

    std::atomic<int> received_{0};
    std::mutex mutex_;
    std::function<std::chrono::milliseconds()> timeLeft_;
    int signals_ = -1;  // the signals, as a descriptor
    int end_ = -1;      // becomes readable when the program ends
    std::thread watcher_;
};

}  // namespace telvar::cli
