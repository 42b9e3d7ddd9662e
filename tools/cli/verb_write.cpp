// telvar-cli write: Write Configuration to the Modem as the Write Configuration page runs it.
#include "cli_verb.h"
#include "modem/write_sequence.h"
#include "modem_verb_args.h"

namespace telvar::cli {

VerbRunner DefineWrite(CLI::App& verb) {
    constexpr ModemVerbSyntax kSyntax{.needsFile = true, .takesSave = false};
    auto words = DefineModemVerbArgs(verb, kSyntax);
    return [words](CliStreams streams) {
        ModemVerbArgs parsed;
        if (const auto problem = CheckModemVerbArgs(*words, kSyntax, parsed)) {
            return UsageError(streams.err, *problem);
        }
        return RunModemVerb(parsed, streams, [](CModemWizardApp& app, const ModemSeams& seams) {
            return app.writeConfig.OnWriteToModem(seams);
        });
    };
}

int RunWrite(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("write", args, streams);
}

}  // namespace telvar::cli
