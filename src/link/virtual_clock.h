#pragma once

#include <functional>
#include <vector>

#include "link/clock.h"

namespace telvar {

// A clock for tests: Sleep returns at once, moves Now on by the duration and records it, so a
// test can check every wait an exchange took without spending the time.
class VirtualClock : public Clock {
public:
    void Sleep(std::chrono::milliseconds duration) override;
    std::chrono::milliseconds Now() const override { return now_; }

    // Moves time on without recording a wait (time spent elsewhere, such as in a blocking read).
    void Advance(std::chrono::milliseconds duration) { now_ += duration; }

    // Every Sleep in order.
    const std::vector<std::chrono::milliseconds>& Waits() const { return waits_; }
    std::chrono::milliseconds TotalWaited() const;

    // Called after each Sleep, with Now already advanced; lets a simulated device act on time.
    void SetOnSleep(std::function<void()> onSleep) { onSleep_ = std::move(onSleep); }

private:
    std::chrono::milliseconds now_{0};
    std::vector<std::chrono::milliseconds> waits_;
    std::function<void()> onSleep_;
};

}  // namespace telvar
