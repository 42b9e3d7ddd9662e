#pragma once

#include <optional>
#include <string>

#include "link/run_record.h"
#include "modem/check/write_check.h"
#include "modem/read/modem_reading.h"
#include "pages/configuration.h"

namespace telvar {

// What a modem operation (verify, write, read-back, read, check, write and check) did, as data:
// how it ended and what it learnt on the way (RunRecord), the configuration as the run left it,
// and what it read or proved. Front ends take their texts from it, never from the boxes it
// showed.
struct OperationOutcome : RunRecord {
    // What the run leaves for the wizard to keep: the self-dial firmware version a write or a
    // read-back learnt, a read-back's self-dial settings, a read's values. A run that changes
    // nothing leaves it as it was given.
    Configuration configuration;
    // How the modem named itself, in Verify Modem Status's words, where a read or a check learnt
    // it; empty otherwise.
    std::string identification;
    // What a read took from the modem.
    std::optional<ModemReading> reading;
    // What a check compared, or why its read failed.
    std::optional<WriteCheckResult> check;
    // A write or a check that met an error in the modem's data fails on it (FailOnLineError).
    bool failedOnLineError = false;
};

// The outcome of a run that recorded record on configuration.
inline OperationOutcome OutcomeOfRun(const RunRecord& record, const Configuration& configuration) {
    OperationOutcome outcome;
    static_cast<RunRecord&>(outcome) = record;
    outcome.configuration = configuration;
    return outcome;
}

// A write or a check that met an error in the data the modem sent back proved nothing, however
// it ended: a reply the line garbled reads as no answer and the run went on. It fails as a port
// failure, and the error's message follows its closing message.
void FailOnLineError(OperationOutcome& outcome);

}  // namespace telvar
