// telvar-cli check: compares what each modem holds with what the file or its sheet row would
// write, sending only what a read sends.
#include "cli_verb.h"
#include "fleet_verb.h"
#include "modem_verb_operations.h"

namespace telvar::cli {

VerbRunner DefineCheck(CLI::App& verb) {
    return DefineModemVerb(verb, kCheckSyntax, [](const ModemVerbArgs& parsed, CliStreams streams) {
        return RunModemVerbOnPorts(parsed, streams, CheckOperation(parsed.strictCheck));
    });
}

int RunCheck(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("check", args, streams);
}

}  // namespace telvar::cli
