#include "link/progress_steps.h"

namespace telvar {

void WriteText(SerialPort& port, std::string_view text) {
    port.Write(text.data(), text.size());
}

void WaitAndStep(Clock& clock, ProgressWindow& progress, std::chrono::milliseconds wait) {
    clock.Sleep(wait);
    progress.SetPosition(progress.Position() + 1);
}

void SendAndStep(SerialPort& port, Clock& clock, ProgressWindow& progress, std::string_view text,
                 std::chrono::milliseconds wait) {
    WriteText(port, text);
    WaitAndStep(clock, progress, wait);
}

}  // namespace telvar
