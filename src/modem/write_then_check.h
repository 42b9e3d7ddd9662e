#pragma once

#include "link/modem_seams.h"
#include "modem/operation_outcome.h"
#include "pages/configuration.h"

namespace telvar {

// A write followed, when it succeeded, by the check of what it wrote (RunWriteCheck) on the
// same port. The outcome is the write's, with the check's comparison and what the check met on
// the line: a write the line garbled is not checked, and a check the line garbled fails the whole
// run. The check's verdict is the caller's to weigh; the run is done whatever it proved.
OperationOutcome WriteThenCheck(const Configuration& configuration, const ModemSeams& seams);

}  // namespace telvar
