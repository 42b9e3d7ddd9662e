#include "link/microcontroller_escape.h"

#include "link/progress_steps.h"

namespace telvar {

using std::chrono::milliseconds;

void CallMicrocontroller(SerialPort& port, Clock& clock, ProgressWindow& progress,
                         milliseconds lastWait) {
    WaitAndStep(clock, progress, kEscapeGuardTime);
    SendAndStep(port, clock, progress, "@", milliseconds{500});
    SendAndStep(port, clock, progress, "@", milliseconds{500});
    SendAndStep(port, clock, progress, "@", lastWait);
}

void EscapeToMicrocontroller(SerialPort& port, Clock& clock, ProgressWindow& progress,
                             milliseconds lastWait) {
    port.PurgeReceive();
    WriteText(port, kEscapeSequence);
    CallMicrocontroller(port, clock, progress, lastWait);
}

}  // namespace telvar
