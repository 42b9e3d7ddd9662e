// telvar-cli read: reads what a modem holds into a configuration and saves it, saying what was
// read and what was not.
#include "cli_verb.h"
#include "fleet_verb.h"
#include "modem_verb_operations.h"

namespace telvar::cli {

VerbRunner DefineRead(CLI::App& verb) {
    return DefineModemVerb(verb, kReadSyntax, [](const ModemVerbArgs& parsed, CliStreams streams) {
        return RunModemVerbOnPorts(parsed, MessageStreams(parsed, streams),
                                   ReadOperation(parsed, &streams.out));
    });
}

int RunRead(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("read", args, streams);
}

}  // namespace telvar::cli
