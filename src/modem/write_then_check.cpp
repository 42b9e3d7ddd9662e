#include "modem/write_then_check.h"

#include "modem/check/write_check.h"
#include "modem/write/write_sequence.h"

namespace telvar {

OperationOutcome WriteThenCheck(const Configuration& configuration, const ModemSeams& seams) {
    OperationOutcome outcome = WriteConfigurationToModem(configuration, seams);
    if (!outcome.Succeeded()) {
        return outcome;
    }
    OperationOutcome checked = RunWriteCheck(outcome.configuration, seams);
    AddRun(outcome, checked);
    outcome.check = std::move(checked.check);
    FailOnLineError(outcome);
    return outcome;
}

}  // namespace telvar
