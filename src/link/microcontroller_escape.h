#pragma once

#include <chrono>

#include "link/clock.h"
#include "link/link_pacing.h"
#include "link/progress_window.h"
#include "serial/serial_port.h"

namespace telvar {

// The modem's escape to command mode; it needs silence after it before anything else is sent.
inline constexpr std::string_view kEscapeSequence = "+++";
inline constexpr std::chrono::milliseconds kEscapeGuardTime{1200};

// After the escape's guard time, three "@" with silence after each call the microcontroller,
// which then answers "OKSD", "ERRORSD", "OKMP" or "ERRORMP". lastWait is the silence after the
// third "@". The caller reads the answer.
void CallMicrocontroller(SerialPort& port, Clock& clock, ProgressWindow& progress,
                         std::chrono::milliseconds lastWait);

// Purges what has been received, sends the escape and calls the microcontroller. The caller
// reads the answer.
void EscapeToMicrocontroller(SerialPort& port, Clock& clock, ProgressWindow& progress,
                             std::chrono::milliseconds lastWait);

// The same, paced for the port's link: each silence stretched, "+++" and each "@" one write, and
// the purge only once what answered the last write has had time to come.
void CallMicrocontroller(LinkPacing& pacing, ProgressWindow& progress,
                         std::chrono::milliseconds lastWait);
void EscapeToMicrocontroller(LinkPacing& pacing, ProgressWindow& progress,
                             std::chrono::milliseconds lastWait);

}  // namespace telvar
