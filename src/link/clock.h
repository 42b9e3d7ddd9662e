#pragma once

#include <chrono>

namespace telvar {

// The fixed waits of the modem protocol go through this seam, so that tests run them on a
// virtual clock and the GUI can keep its windows painted while it waits.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    // Time since an arbitrary start; only differences mean anything.
    virtual std::chrono::milliseconds Now() const = 0;
};

}  // namespace telvar
