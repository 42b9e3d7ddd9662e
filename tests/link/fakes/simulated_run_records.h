#pragma once

#include <string>
#include <vector>

#include "link/virtual_clock.h"
#include "sim/simulated_serial_port.h"

namespace telvar::testing {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// The writes made at or after fromMs, each as "<ms> <bytes>" with its virtual time counted from
// startMs.
inline Strings TimedWritesOf(const SimulatedSerialPort& port, int fromMs = 0, int startMs = 0) {
    Strings timed;
    for (const auto& write : port.Writes()) {
        if (write.at.count() >= fromMs) {
            timed.push_back(std::to_string(write.at.count() - startMs) + " " + write.bytes);
        }
    }
    return timed;
}

// Every wait the run took on the virtual clock, in milliseconds.
inline Ints WaitsMsOf(const VirtualClock& clock) {
    Ints waits;
    for (const auto wait : clock.Waits()) {
        waits.push_back(static_cast<int>(wait.count()));
    }
    return waits;
}

inline Strings Joined(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Ints Joined(Ints a, const Ints& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace telvar::testing
