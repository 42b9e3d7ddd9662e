#include "modem/write/write_command_block.h"

#include "link/modem_version_text.h"
#include "link/reply_text.h"
#include "modem/exchange.h"
#include "modem/outcome_texts.h"
#include "modem/write/at_command_builders.h"
#include "modem/write/write_commands.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

constexpr int kFactoryResetError = 1;
constexpr int kFirstOptionLineError = 2;
constexpr int kUserCommandError = 6;
constexpr int kStoreProfileError = 7;

// The lines after "ATI3" whose answer must hold "OK", each built when its turn comes; their
// failures are numbered from 2 on.
using LineBuilder = std::string (*)(const Configuration& configuration, int form);
constexpr LineBuilder kOptionLines[] = {
    [](const Configuration& c, int) { return BuildStoredNumberCommand(c.selfDial, 0); },
    [](const Configuration& c, int) { return BuildStoredNumberCommand(c.selfDial, 1); },
    [](const Configuration& c, int) { return BuildModemOptionsCommand(c.modem); },
    [](const Configuration& c, int form) { return BuildModulationCommand(c.modem, form); },
};

// The closing box comes from what the run recorded: a numbered step, or the configuration.
bool Fail(ModemOperation& operation) {
    if (operation.Record().kind == OutcomeKind::kDone) {
        operation.NoteModemError();
    }
    operation.ShowMessage(WriteClosingMessage(operation.Record(), operation.PortName()));
    operation.Abandon();
    return false;
}

// The factory reset's failure shows, in a second box, what the modem answered.
bool FailFactoryReset(ModemOperation& operation, std::string_view reply) {
    operation.NoteModemError(kFactoryResetError);
    operation.ShowMessage(WriteClosingMessage(operation.Record(), operation.PortName()));
    operation.ShowMessage(ReplyText(reply));
    operation.Abandon();
    return false;
}

}  // namespace

std::string NumberedConfigurationError(int n) {
    return "ERROR(" + std::to_string(n) + "): Modem configuration was unsuccessful.";
}

CommandBlockColumn GeneralPurposeColumn(unsigned delayFactor) {
    const milliseconds w{40 * delayFactor + 750};
    return {w, w, milliseconds{40 * delayFactor + 500}, w, true};
}

CommandBlockColumn MicrocontrollerColumn(milliseconds storeWait) {
    return {milliseconds{250}, milliseconds{500}, milliseconds{500}, storeWait, false};
}

bool RunCommandBlock(ModemOperation& operation, const Configuration& configuration,
                     const CommandBlockColumn& column) {
    const bool checks = column.checksEachReply;
    Exchange(operation, kCommandModeEscape, milliseconds{1200});
    const std::string resetReply = Exchange(operation, kFactoryResetCommand, column.lineWait);
    if (checks && !ReplyHolds(resetReply, "OK")) {
        return FailFactoryReset(operation, resetReply);
    }
    operation.Sleep(column.resetPause);
    operation.PurgeReceive();
    const std::string versionReply = Exchange(operation, kVersionQueryCommand, column.versionWait);
    const int form = ModulationForm(versionReply);
    // The answer names the modem's firmware: the report keeps it with the modem it wrote.
    operation.NoteFacts({std::nullopt, FirmwareVersion(versionReply), std::nullopt});

    int errorNumber = kFirstOptionLineError;
    for (const LineBuilder build : kOptionLines) {
        const std::string reply = Exchange(operation, build(configuration, form), column.lineWait);
        if (checks && !ReplyHolds(reply, "OK")) {
            operation.NoteModemError(errorNumber);
            return Fail(operation);
        }
        ++errorNumber;
    }
    const std::string userReply =
        Exchange(operation, BuildUserCommand(configuration.modem), column.lineWait);
    if (checks && ReplyHolds(userReply, "ERROR")) {
        operation.NoteModemError(kUserCommandError);
        return Fail(operation);
    }
    Exchange(operation, kStoreProfileCommand, column.storeWait);
    if (operation.ErrorFlagSet()) {
        if (checks) {
            operation.NoteModemError(kStoreProfileError);
        }
        return Fail(operation);
    }
    return true;
}

}  // namespace telvar
