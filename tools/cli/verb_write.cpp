// telvar-cli write: Write Configuration to the Modem as the Write Configuration page runs it.
#include "cli_verb.h"
#include "fleet_verb.h"
#include "modem/write_sequence.h"

namespace telvar::cli {

VerbRunner DefineWrite(CLI::App& verb) {
    constexpr ModemVerbSyntax kSyntax{.needsFile = true, .takesSave = false};
    return DefineModemVerb(verb, kSyntax, [](const ModemVerbArgs& parsed, CliStreams streams) {
        PortOperation write;
        write.run = [](CModemWizardApp& app, const ModemSeams& seams) {
            return app.writeConfig.OnWriteToModem(seams);
        };
        return RunModemVerbOnPorts(parsed, streams, write);
    });
}

int RunWrite(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("write", args, streams);
}

}  // namespace telvar::cli
