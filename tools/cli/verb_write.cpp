// telvar-cli write: Write Configuration to the Modem as the Write Configuration page runs it, and
// with --check, a read-back of what the modem can report compared with the file.
#include "cli_verb.h"
#include "fleet_verb.h"
#include "modem/write_sequence.h"
#include "write_check.h"

namespace telvar::cli {

namespace {

CheckOutcome CheckWrite(const CModemWizardApp& app, const ModemSeams& seams) {
    const WriteCheckResult result = RunWriteCheck(app, seams);
    CheckOutcome outcome;
    outcome.readBackSucceeded = result.readBackSucceeded;
    outcome.failure = result.failure;
    outcome.notChecked = result.check.notChecked;
    for (const CheckDifference& difference : result.check.differences) {
        outcome.differences.push_back({difference.key, difference.fileValue, difference.modemValue,
                                       FormatDifference(difference)});
    }
    return outcome;
}

}  // namespace

VerbRunner DefineWrite(CLI::App& verb) {
    constexpr ModemVerbSyntax kSyntax{.needsFile = true, .takesSave = false, .takesCheck = true};
    return DefineModemVerb(verb, kSyntax, [](const ModemVerbArgs& parsed, CliStreams streams) {
        PortOperation write;
        write.run = [](CModemWizardApp& app, const ModemSeams& seams) {
            return app.writeConfig.OnWriteToModem(seams);
        };
        if (parsed.check) {
            write.check = CheckWrite;
        }
        return RunModemVerbOnPorts(parsed, streams, write);
    });
}

int RunWrite(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("write", args, streams);
}

}  // namespace telvar::cli
