#pragma once

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace telvar {

using PortClock = std::chrono::steady_clock;

// The milliseconds left until deadline, as poll() takes them: 0 once it has passed.
inline int RemainingMs(PortClock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - PortClock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// How many received bytes a port keeps for the program: the record's receive queue size, at
// least one read of the kernel's chunk size, and never more memory than a sane queue would take.
// Bytes beyond it stay with the kernel, which holds the sender off, until the program has
// taken some.
inline std::size_t ReceiveBufferLimit(std::uint32_t receiveQueueSize) {
    constexpr std::size_t kMinReceiveBuffer = 4096;
    constexpr std::size_t kMaxReceiveBuffer = std::size_t{1} << 20;
    return std::clamp<std::size_t>(receiveQueueSize, kMinReceiveBuffer, kMaxReceiveBuffer);
}

}  // namespace telvar
