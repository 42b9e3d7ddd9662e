#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "at_command_modem.h"
#include "microcontroller.h"
#include "sim_options.h"

namespace telvar {

// A simulated TELVAR modem as the serial line sees it: bytes in with the time they arrive,
// bytes out to be taken. It has no clock and no threads of its own; callers say what time it is.
//
// Two things depend on time, both with a guard of one second of silence:
//   - "+++" alone on a line, followed by the guard, is the modem's escape; it answers "OK";
//   - on a TELVAR-2 or -3, an "@" after the guard and two more "@" call the microcontroller
//     (the "@" are not echoed); from then on the microcontroller takes every byte until it is
//     sent away with "X" or "R". The call works in any state, so a microcontroller that a broken
//     run left in command mode can be called again.
class ModemSimulator {
public:
    using Millis = std::chrono::milliseconds;
    static constexpr Millis kGuardTime{1000};

    explicit ModemSimulator(SimOptions options);

    // Returns how many bytes the modem took: fewer than given once the line has dropped.
    std::size_t Receive(std::string_view bytes, Millis now);
    // Lets time pass to now: completes an escape whose guard time has run out.
    void Advance(Millis now);
    // When Advance next has something to do, if ever.
    std::optional<Millis> NextEventTime() const;

    std::size_t OutputWaiting() const { return output_.size(); }
    std::string TakeOutput(std::size_t most = std::string::npos);
    void DiscardOutput() { output_.clear(); }

    bool HungUp() const { return hungUp_; }
    std::size_t BytesReceived() const { return received_; }

    const SimOptions& Options() const { return options_; }
    const AtCommandModem& Modem() const { return modem_; }
    // Null on a TELVAR-1.
    const Microcontroller* Micro() const { return micro_ ? &*micro_ : nullptr; }

private:
    void Take(char byte, Millis now);
    bool CallsMicrocontroller(char byte, Millis now);
    void Emit(const std::string& bytes);

    SimOptions options_;
    AtCommandModem modem_;
    std::optional<Microcontroller> micro_;
    std::string output_;
    std::optional<Millis> lastByteAt_;
    int callMarks_ = 0;  // "@" seen of the microcontroller's call
    std::size_t received_ = 0;
    bool hungUp_ = false;
};

}  // namespace telvar
