#pragma once

#include <cstdint>
#include <optional>

#include "serial/termios_error_marks.h"

namespace telvar {

// The line-error state of a port: what went wrong since it was last read.
struct LineErrorState {
    bool parity = false;
    bool overrun = false;
    bool framing = false;
    bool lineBreak = false;
    bool ioError = false;
    bool modeError = false;
    bool receiveOverflow = false;
    bool transmitFull = false;

    // Adds the errors of other, as reports come in until the state is read.
    LineErrorState& operator|=(const LineErrorState& other);
    bool operator==(const LineErrorState&) const = default;
};

// The error counters a UART driver keeps (TIOCGICOUNT); they only ever grow.
struct ErrorCounters {
    std::uint32_t parity = 0;
    std::uint32_t frame = 0;
    std::uint32_t lineBreak = 0;
    std::uint32_t overrun = 0;
    std::uint32_t bufferOverrun = 0;
};

// The cause a failure carries for this state: the first error set in the order parity,
// overrun, framing, break, I/O, mode, receive overflow, transmit full; 0 when none is set.
std::int32_t CauseOf(const LineErrorState& state);

// The errors since the counters were last seen, from the marks found in the data received
// meanwhile and, where the driver keeps them, the counters now and then. A mark that cannot
// tell parity from framing counts as a parity error unless the counters say which it was.
LineErrorState CombineLineErrors(const MarkedErrors& marks,
                                 const std::optional<ErrorCounters>& before,
                                 const std::optional<ErrorCounters>& now);

}  // namespace telvar
