#include "modem/write/write_branches.h"

#include "link/reply_text.h"
#include "modem/outcome_texts.h"
#include "modem/write/write_command_block.h"

namespace telvar {

using std::chrono::milliseconds;

BranchEnd AbandonWithClosingMessage(ModemOperation& operation) {
    if (operation.Record().kind == OutcomeKind::kDone) {
        operation.NoteModemError();
    }
    operation.ShowMessage(WriteClosingMessage(operation.Record(), operation.PortName()));
    operation.Abandon();
    return BranchEnd::kAbandoned;
}

std::optional<BranchEnd> HandOverToMicrocontroller(WriteRun& run,
                                                   const MicrocontrollerHandover& handover) {
    ModemOperation& operation = run.operation;
    if (operation.ErrorFlagSet()) {
        return AbandonWithClosingMessage(operation);
    }
    operation.SetCaption(kSendingModemCommandsCaption);
    operation.SetPosition(0);
    operation.SetRange(handover.commandRange);
    if (!RunCommandBlock(operation, run.configuration, MicrocontrollerColumn(handover.storeWait))) {
        return BranchEnd::kAbandoned;
    }
    operation.SetCaption(handover.commandModeCaption);
    operation.EscapeToMicrocontroller(milliseconds{250});
    const std::string answer = operation.ReadReply();
    operation.Sleep(milliseconds{250});
    if (operation.ErrorFlagSet()) {
        return AbandonWithClosingMessage(operation);
    }
    operation.PurgeReceive();
    if (!ReplyHolds(answer, handover.acknowledged)) {
        operation.NoteNotAcknowledged();
        operation.SetErrorFlag();
        return BranchEnd::kGoToEnd;
    }
    return std::nullopt;
}

}  // namespace telvar
