#include "modem/write_sequence.h"

#include "link/detecting_operation.h"
#include "link/modem_detection.h"
#include "link/modem_operation.h"
#include "modem/write_branches.h"
#include "modem/write_command_block.h"
#include "modem/write_detection_matrix.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

// The microcontroller that answered is sent away first, so that it does not keep the line.
void Refuse(ModemOperation& operation, const WriteDecision& decision) {
    if (!decision.exitCommand.empty()) {
        operation.Write(decision.exitCommand);
        operation.Sleep(milliseconds{500});
    }
    operation.ShowMessage(decision.refusal);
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
        operation.Finish(kConfigurationFailedMessage);
        return false;
    }
    // The configuration counts as written only once the far end of the line has taken the last
    // command: a device server's connection that dropped after it is a hang-up.
    if (!RunExchange(operation, [&operation] { operation.Port().ConfirmDelivery(); })) {
        return false;
    }
    operation.Finish(run.summary);
    run.app.ForEachSettingPage([](SettingPage& page) { page.written = true; });
    return true;
}

bool RunWrite(CModemWizardApp& app, ModemOperation& operation) {
    const auto detection = DetectModemType(operation, kWriteDetection);
    if (!detection) {
        return false;
    }
    operation.SetPosition(0);
    const WriteDecision decision = DecideWrite(detection->kind, app.ModemType());
    if (decision.resetsFirmwareVersion) {
        app.selfdialSetup.firmwareVersion = 0;
    }
    if (decision.branch == WriteBranch::kRefuse) {
        Refuse(operation, decision);
        return false;
    }
    WriteRun run{operation, app, {}};
    if (RunBranch(run, decision.branch) == BranchEnd::kAbandoned) {
        return false;
    }
    return EndWrite(run);
}

}  // namespace

bool WriteConfigurationToModem(CModemWizardApp& app, const ModemSeams& seams) {
    return RunDetectingOperation(app, seams, kWriteDetection, [&](ModemOperation& operation) {
        return RunWrite(app, operation);
    });
}

bool CWriteConfig::OnWriteToModem(const ModemSeams& seams) {
    return WriteConfigurationToModem(app_, seams);
}

}  // namespace telvar
