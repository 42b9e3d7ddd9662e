#include "modem/write/write_sequence.h"

#include "link/detecting_operation.h"
#include "link/modem_detection.h"
#include "link/modem_operation.h"
#include "modem/outcome_texts.h"
#include "modem/write/write_branches.h"
#include "modem/write/write_command_block.h"
#include "modem/write/write_detection_matrix.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

// The microcontroller that answered is sent away first, so that it does not keep the line.
void Refuse(ModemOperation& operation, const WriteDecision& decision) {
    if (!decision.exitCommand.empty()) {
        operation.Write(decision.exitCommand);
        operation.Sleep(milliseconds{500});
    }
    operation.ShowMessage(WriteClosingMessage(operation.Record(), operation.PortName()));
    operation.PurgeReceive();
    operation.Abandon();
}

BranchEnd RunBranch(WriteRun& run, WriteBranch branch) {
    switch (branch) {
        case WriteBranch::kGeneralPurpose:
            return RunGeneralPurposeBranch(run);
        case WriteBranch::kSelfDialing:
            return RunSelfDialingBranch(run);
        case WriteBranch::kRs485:
            return RunRs485Branch(run);
        case WriteBranch::kRefuse:
            break;
    }
    return BranchEnd::kAbandoned;
}

bool EndWrite(WriteRun& run) {
    ModemOperation& operation = run.operation;
    operation.Sleep(milliseconds{250});
    if (operation.ErrorFlagSet()) {
        if (operation.Record().kind == OutcomeKind::kDone) {
            operation.NoteModemError();
        }
        operation.Finish(WriteClosingMessage(operation.Record(), operation.PortName()));
        return false;
    }
    // The configuration counts as written only once the far end of the line has taken the last
    // command: a device server's connection that dropped after it is a hang-up.
    if (!RunExchange(operation, [&operation] { operation.Port().ConfirmDelivery(); })) {
        return false;
    }
    operation.NoteFacts(run.facts);
    operation.Finish(WriteClosingMessage(operation.Record(), operation.PortName()));
    return true;
}

bool RunWrite(Configuration& configuration, ModemOperation& operation) {
    const auto detection = DetectModemType(operation, kWriteDetection);
    if (!detection) {
        return false;
    }
    operation.SetPosition(0);
    const WriteDecision decision = DecideWrite(detection->kind, configuration.modemType);
    if (decision.resetsFirmwareVersion) {
        configuration.selfDialFirmwareVersion = 0;
    }
    if (decision.branch == WriteBranch::kRefuse) {
        operation.NoteRefusal({configuration.modemType, detection->kind});
        Refuse(operation, decision);
        return false;
    }
    WriteRun run{operation, configuration, {}};
    if (RunBranch(run, decision.branch) == BranchEnd::kAbandoned) {
        return false;
    }
    return EndWrite(run);
}

}  // namespace

OperationOutcome WriteConfigurationToModem(const Configuration& configuration,
                                           const ModemSeams& seams) {
    // The run keeps what it learns (the firmware version) in its own copy.
    Configuration run = configuration;
    const RunRecord record =
        RunDetectingOperation(run, seams, kWriteDetection,
                              [&](ModemOperation& operation) { return RunWrite(run, operation); });
    OperationOutcome outcome = OutcomeOfRun(record, run);
    FailOnLineError(outcome);
    return outcome;
}

}  // namespace telvar
