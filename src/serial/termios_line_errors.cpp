/*
 * Merges two sources of evidence, the marks found in the data and the change between two counter
 * snapshots, into one set of flags, and reduces such a set to a single cause code.
 * CombineLineErrors covers one interval, and operator|= adds up several.
 */
#include "serial/termios_line_errors.h"

#include "serial/serial_comm_exception.h"

namespace telvar {

LineErrorState& LineErrorState::operator|=(const LineErrorState& other) {
    parity = parity || other.parity;
    overrun = overrun || other.overrun;
    framing = framing || other.framing;
    lineBreak = lineBreak || other.lineBreak;
    ioError = ioError || other.ioError;
    modeError = modeError || other.modeError;
    receiveOverflow = receiveOverflow || other.receiveOverflow;
    transmitFull = transmitFull || other.transmitFull;
    return *this;
}

std::int32_t CauseOf(const LineErrorState& state) {
    if (state.parity) {
        return kCauseParity;
    }
    if (state.overrun) {
        return kCauseOverrun;
    }
    if (state.framing) {
        return kCauseFrame;
    }
    if (state.lineBreak) {
        return kCauseBreak;
    }
    if (state.ioError) {
        return kCauseIoError;
    }
    if (state.modeError) {
        return kCauseModeError;
    }
    if (state.receiveOverflow) {
        return kCauseRxOverflow;
    }
    if (state.transmitFull) {
        return kCauseTxFull;
    }
    return kCauseNone;
}

LineErrorState CombineLineErrors(const MarkedErrors& marks,
                                 const std::optional<ErrorCounters>& before,
                                 const std::optional<ErrorCounters>& now) {
    LineErrorState state;
    // Unless both snapshots exist, the marks alone decide. Testing for a difference rather than
    // for growth still notices a counter that wraps from 4294967295 to 0.
    if (before && now) {
        state.parity = now->parity != before->parity;
        state.framing = now->frame != before->frame;
        state.lineBreak = now->lineBreak != before->lineBreak;
        state.overrun = now->overrun != before->overrun;
        state.receiveOverflow = now->bufferOverrun != before->bufferOverrun;
    }
    // If frame went from 1 to 2, framing is already set and the mark adds nothing. If neither
    // counter moved, the mark becomes a parity error.
    if (marks.parityOrFraming && !state.parity && !state.framing) {
        state.parity = true;
    }
    state.lineBreak = state.lineBreak || marks.lineBreak;
    return state;
}

}  // namespace telvar
