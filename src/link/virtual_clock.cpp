#include "link/virtual_clock.h"

#include <numeric>

namespace telvar {

void VirtualClock::Sleep(std::chrono::milliseconds duration) {
    now_ += duration;
    waits_.push_back(duration);
    if (onSleep_) {
        onSleep_();
    }
}

std::chrono::milliseconds VirtualClock::TotalWaited() const {
    return std::accumulate(waits_.begin(), waits_.end(), std::chrono::milliseconds{0});
}

}  // namespace telvar
