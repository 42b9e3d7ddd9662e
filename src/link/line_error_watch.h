#pragma once

#include <optional>

#include "link/modem_seams.h"
#include "link/operation_outcome.h"

namespace telvar {

// Watches a write or a check for errors in the data the modem sent back. A reply the line
// garbled reads as no answer and the run goes on, so a run that met one proves nothing, however
// it ended: the error's own message follows the run's closing message, and the run fails.
class LineErrorWatch {
public:
    explicit LineErrorWatch(const ModemSeams& seams);
    LineErrorWatch(const LineErrorWatch&) = delete;
    LineErrorWatch& operator=(const LineErrorWatch&) = delete;

    // The seams to run with: they record into the caller's outcome when it keeps one.
    const ModemSeams& Seams() const { return seams_; }
    // The first line error the run went past, when it met one.
    const std::optional<COXSerialCommException>& LineError() const;
    // Shows that error's message in a plain box; true when there was one.
    bool ShowLineError() const;

private:
    OperationOutcome own_;
    ModemSeams seams_;
};

}  // namespace telvar
