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
    LinkPacing pacing(port, clock);
    SendAndStep(pacing, progress, text, wait);
}

void WaitAndStep(LinkPacing& pacing, ProgressWindow& progress, std::chrono::milliseconds wait) {
    pacing.Sleep(wait);
    progress.SetPosition(progress.Position() + 1);
}

void SendAndStep(LinkPacing& pacing, ProgressWindow& progress, std::string_view text,
                 std::chrono::milliseconds wait) {
    pacing.Write(text);
    WaitAndStep(pacing, progress, wait);
}

}  // namespace telvar
