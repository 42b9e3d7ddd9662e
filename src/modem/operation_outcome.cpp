#include "modem/operation_outcome.h"

namespace telvar {

void FailOnLineError(OperationOutcome& outcome) {
    if (outcome.line.lineError) {
        outcome.kind = OutcomeKind::kPortFailure;
        outcome.failedOnLineError = true;
    }
}

}  // namespace telvar
