// telvar-cli readback: Read Back Self-Dial Parameters as the Self-Dialing page runs it, and with
// --save or --save-dir, a save of the configuration read back.
#include "cli_verb.h"
#include "fleet_verb.h"
#include "modem_verb_operations.h"

namespace telvar::cli {

VerbRunner DefineReadBack(CLI::App& verb) {
    return DefineModemVerb(verb, kReadBackSyntax,
                           [](const ModemVerbArgs& parsed, CliStreams streams) {
                               return RunModemVerbOnPorts(parsed, MessageStreams(parsed, streams),
                                                          ReadBackOperation(parsed, &streams.out));
                           });
}

int RunReadBack(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("readback", args, streams);
}

}  // namespace telvar::cli
