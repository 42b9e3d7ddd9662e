#pragma once

#include <chrono>
#include <string_view>

#include "link/clock.h"
#include "link/link_pacing.h"
#include "link/progress_window.h"
#include "serial/serial_port.h"

namespace telvar {

// Writes all of text to the port; throws the port's failure.
void WriteText(SerialPort& port, std::string_view text);

// A fixed wait of the protocol, then one step of the progress bar.
void WaitAndStep(Clock& clock, ProgressWindow& progress, std::chrono::milliseconds wait);

// Sends text, then waits and steps; the wait is a silence after a write, stretched by the link.
void SendAndStep(SerialPort& port, Clock& clock, ProgressWindow& progress, std::string_view text,
                 std::chrono::milliseconds wait);

// The same steps paced for the port's link (see LinkPacing).
void WaitAndStep(LinkPacing& pacing, ProgressWindow& progress, std::chrono::milliseconds wait);
void SendAndStep(LinkPacing& pacing, ProgressWindow& progress, std::string_view text,
                 std::chrono::milliseconds wait);

}  // namespace telvar
