#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "link/clock.h"

namespace telvar::testing {

// A clock whose sleeps, once the gate is closed, hold the sleeping thread until the test opens
// it again: a send can be caught in the middle of its waits. Time moves on as for a virtual
// clock.
class GateClock : public Clock {
public:
    void Sleep(std::chrono::milliseconds duration) override {
        std::unique_lock lock(mutex_);
        ++sleeping_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --sleeping_;
        now_ += duration;
    }
    std::chrono::milliseconds Now() const override {
        std::lock_guard lock(mutex_);
        return now_;
    }

    void Close() { SetOpen(false); }
    void Open() { SetOpen(true); }
    // True once a thread waits at the closed gate, false after timeout without one.
    bool WaitForSleeper(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return sleeping_ > 0; });
    }

private:
    void SetOpen(bool open) {
        std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int sleeping_ = 0;
    std::chrono::milliseconds now_{0};
};

}  // namespace telvar::testing
