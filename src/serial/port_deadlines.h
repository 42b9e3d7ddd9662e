#pragma once

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace telvar {

using PortClock = std::chrono::steady_clock;

// The milliseconds left until deadline, as poll() takes them: 0 once it has passed.
inline int RemainingMs(PortClock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - PortClock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// Waits until fd has something to read or deadline passes; whether it has. A hang-up with
// nothing left to read sets hungUp, as every later poll would return at once. Past the deadline
// it says no at once, even with bytes waiting: a port whose buffer is full leaves them with the
// kernel, and a wait that kept saying yes would never end.
inline bool PollReadable(int fd, PortClock::time_point deadline, bool& hungUp) {
    constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;
    for (;;) {
        const int left = RemainingMs(deadline);
        if (left == 0) {
            return false;
        }
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, left);
        if (ready > 0) {
            if ((wait.revents & POLLIN) == 0 && (wait.revents & kHangUpEvents) != 0) {
                hungUp = true;
            }
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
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

// How a read waits for its bytes, on any kind of port: until count bytes are buffered, or the
// interval passes between two bytes (counted only once a byte has come), or the interval plus
// 1 ms per byte asked for passes in all, or the port has something else to report (ended).
// readAvailable takes in what has arrived; waitReadable waits for more until a deadline and
// says whether anything happened.
template <class Buffered, class WaitReadable, class ReadAvailable, class Ended>
void AwaitRead(std::size_t count, std::chrono::milliseconds interval, Buffered buffered,
               WaitReadable waitReadable, ReadAvailable readAvailable, Ended ended) {
    const PortClock::time_point start = PortClock::now();
    const PortClock::time_point total = start + interval + std::chrono::milliseconds(count);
    readAvailable();
    std::optional<PortClock::time_point> lastArrival;
    if (buffered() > 0) {
        lastArrival = start;
    }
    while (buffered() < count && !ended()) {
        const PortClock::time_point deadline =
            lastArrival ? std::min(total, *lastArrival + interval) : total;
        if (!waitReadable(deadline)) {
            return;
        }
        const std::size_t before = buffered();
        readAvailable();
        if (buffered() > before) {
            lastArrival = PortClock::now();
        }
    }
}

}  // namespace telvar
