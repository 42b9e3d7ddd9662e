#include "link/microcontroller_escape.h"

#include "link/progress_steps.h"

namespace telvar {

using std::chrono::milliseconds;

void CallMicrocontroller(LinkPacing& pacing, ProgressWindow& progress, milliseconds lastWait) {
    WaitAndStep(pacing, progress, kEscapeGuardTime);
    SendAndStep(pacing, progress, "@", milliseconds{500});
    SendAndStep(pacing, progress, "@", milliseconds{500});
    SendAndStep(pacing, progress, "@", lastWait);
}

void EscapeToMicrocontroller(LinkPacing& pacing, ProgressWindow& progress, milliseconds lastWait) {
    pacing.AwaitReply();
    pacing.Port().PurgeReceive();
    pacing.Write(kEscapeSequence);
    CallMicrocontroller(pacing, progress, lastWait);
}

// The caller has just sent the escape: its guard time is a silence after a write.
void CallMicrocontroller(SerialPort& port, Clock& clock, ProgressWindow& progress,
                         milliseconds lastWait) {
    LinkPacing pacing(port, clock);
    pacing.Wrote();
    CallMicrocontroller(pacing, progress, lastWait);
}

void EscapeToMicrocontroller(SerialPort& port, Clock& clock, ProgressWindow& progress,
                             milliseconds lastWait) {
    LinkPacing pacing(port, clock);
    EscapeToMicrocontroller(pacing, progress, lastWait);
}

}  // namespace telvar
