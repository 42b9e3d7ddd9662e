// telvar-cli write: Write Configuration to the Modem as the Write Configuration page runs it.
#include "cli_verb.h"
#include "modem/write_sequence.h"
#include "modem_verb_args.h"

namespace telvar::cli {

int RunWrite(std::span<const std::string> args, CliStreams streams) {
    ModemVerbArgs parsed;
    if (const auto problem =
            ParseModemVerbArgs(args, {.needsFile = true, .takesSave = false}, parsed)) {
        return UsageError(streams.err, *problem);
    }
    return RunModemVerb(parsed, streams, [](CModemWizardApp& app, const ModemSeams& seams) {
        return app.writeConfig.OnWriteToModem(seams);
    });
}

}  // namespace telvar::cli
