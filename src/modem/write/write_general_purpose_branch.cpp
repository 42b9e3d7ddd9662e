// The general-purpose branch of a configuration write: the modem alone, driven on the COM page's
// line and checked line by line.
#include "modem/write/write_branches.h"
#include "modem/write/write_command_block.h"

namespace telvar {

BranchEnd RunGeneralPurposeBranch(WriteRun& run) {
    ModemOperation& operation = run.operation;
    operation.SetCaption(kSendingModemCommandsCaption);
    operation.SetPosition(0);
    operation.SetRange(8);
    if (!RunCommandBlock(operation, run.configuration,
                         GeneralPurposeColumn(operation.DelayFactor()))) {
        return BranchEnd::kAbandoned;
    }
    run.facts.modem = "TELVAR-1";
    return BranchEnd::kGoToEnd;
}

}  // namespace telvar
