/*
 * Points a run's seams at one outcome record, the caller's or its own, and later reads the line
 * error back from that record. Seams that record into its own outcome must not outlive the watch.
 */
#include "link/line_error_watch.h"

namespace telvar {

LineErrorWatch::LineErrorWatch(const ModemSeams& seams)
    : seams_{seams.makePort, seams.clock, seams.progress, seams.messages,
             seams.outcome != nullptr ? seams.outcome : &own_} {}

const std::optional<COXSerialCommException>& LineErrorWatch::LineError() const {
    return seams_.outcome->line.lineError;
}

bool LineErrorWatch::ShowLineError() const {
    if (!LineError()) {
        return false;
    }
    seams_.messages.ShowMessage(LineError()->GetMessageText(), MessageIcon::kNone);
    return true;
}

}  // namespace telvar
