// telvar-cli write: Write Configuration to the Modem as the Write Configuration page runs it, and
// with --check, a read-back of what the modem can report compared with the file.
#include "cli_verb.h"
#include "fleet_verb.h"
#include "modem_verb_operations.h"

namespace telvar::cli {

VerbRunner DefineWrite(CLI::App& verb) {
    return DefineModemVerb(verb, kWriteSyntax, [](const ModemVerbArgs& parsed, CliStreams streams) {
        return RunModemVerbOnPorts(parsed, streams,
                                   WriteOperation(parsed.check, parsed.strictCheck));
    });
}

int RunWrite(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("write", args, streams);
}

}  // namespace telvar::cli
