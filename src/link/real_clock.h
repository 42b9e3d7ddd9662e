#pragma once

#include "link/clock.h"

namespace telvar {

// Wall-clock waits on the steady clock. Sleep blocks the thread (no busy-waiting) until the
// whole duration has passed, even if the sleep is interrupted early.
class RealClock : public Clock {
public:
    void Sleep(std::chrono::milliseconds duration) override;
    std::chrono::milliseconds Now() const override;
};

}  // namespace telvar
