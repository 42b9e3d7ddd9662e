// telvar-cli verify: Verify Modem Status as the COM page runs it, with the closing message on
// standard output and the progress on standard error.
#include "cli_verb.h"
#include "link/verify_modem_status.h"
#include "modem_verb_args.h"

namespace telvar::cli {

int RunVerify(std::span<const std::string> args, CliStreams streams) {
    ModemVerbArgs parsed;
    if (const auto problem =
            ParseModemVerbArgs(args, {.needsFile = false, .takesSave = false}, parsed)) {
        return UsageError(streams.err, *problem);
    }
    return RunModemVerb(parsed, streams, [](CModemWizardApp& app, const ModemSeams& seams) {
        return VerifyModemStatus(app, seams);
    });
}

}  // namespace telvar::cli
