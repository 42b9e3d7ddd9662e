#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/clock.h"
#include "serial/serial_comm_exception.h"
#include "serial/serial_port.h"
#include "terminal/terminal_mode.h"

namespace telvar {

// One step of what the terminal does to the port when it opens or sends.
struct SendStep {
    enum class Kind { kWrite, kSleep, kPurgeReceive, kPurgeTransmit };
    Kind kind;
    std::string bytes;                     // kWrite
    std::chrono::milliseconds duration{};  // kSleep

    static SendStep Write(std::string bytes) { return {Kind::kWrite, std::move(bytes), {}}; }
    static SendStep Sleep(int ms) { return {Kind::kSleep, {}, std::chrono::milliseconds{ms}}; }
    bool operator==(const SendStep&) const = default;
};

using SendPlan = std::vector<SendStep>;

// After the port has opened: both queues emptied, then the modem's escape "+++".
SendPlan OpeningPlan();

// The steps that send command (already cut and sendable). Sending "X" or "R" to the
// microcontroller ends microcontroller mode at once, which is why the mode is changed here.
SendPlan PlanCommand(std::string_view command, TerminalMode& mode);

// Runs the steps in order, the sleeps on clock. A write that fails ends the run: the failure is
// returned and the steps after it are not taken.
std::optional<COXSerialCommException> RunSendPlan(const SendPlan& plan, SerialPort& port,
                                                  Clock& clock);

}  // namespace telvar
