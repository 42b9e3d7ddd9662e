#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "fakes/scripted_port.h"
#include "link/virtual_clock.h"

namespace telvar::testing {

// The far end of a ScriptedPort sending over time, as a modem does at its line rate: each piece
// becomes readable once the virtual clock has reached the moment its last byte is through. It
// takes over the clock's after-sleep hook.
class PacedLine {
public:
    PacedLine(ScriptedPort& port, VirtualClock& clock);

    // The text as the line carries it from `from` on: ten bits a byte at baudRate, handed on in
    // pieces of pieceBytes, as a serial driver does.
    void Send(std::string_view text, std::chrono::milliseconds from, std::uint32_t baudRate,
              std::size_t pieceBytes = 16);
    // Bytes that become readable at one moment.
    void SendAt(std::chrono::milliseconds at, std::string bytes);

    // From `at` on the device is gone, as a modem that hangs up or a connection that is lost:
    // BytesWaiting and Read throw an I/O error, and what was still to come never arrives.
    void HangUpAt(std::chrono::milliseconds at);

    // When the last piece becomes readable.
    std::chrono::milliseconds LastArrival() const { return last_; }

private:
    struct Piece {
        std::chrono::milliseconds at;
        std::string bytes;
    };
    void Deliver();

    ScriptedPort& port_;
    VirtualClock& clock_;
    std::deque<Piece> pieces_;
    std::chrono::milliseconds last_{0};
    std::optional<std::chrono::milliseconds> hangUp_;
};

}  // namespace telvar::testing
