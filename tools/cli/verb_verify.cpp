// telvar-cli verify: Verify Modem Status as the COM page runs it, with the closing message on
// standard output and the progress on standard error.
#include "cli_verb.h"
#include "fleet_verb.h"
#include "modem_verb_operations.h"

namespace telvar::cli {

VerbRunner DefineVerify(CLI::App& verb) {
    return DefineModemVerb(verb, kVerifySyntax,
                           [](const ModemVerbArgs& parsed, CliStreams streams) {
                               return RunModemVerbOnPorts(parsed, streams, VerifyOperation());
                           });
}

int RunVerify(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("verify", args, streams);
}

}  // namespace telvar::cli
