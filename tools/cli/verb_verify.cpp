// telvar-cli verify: Verify Modem Status as the COM page runs it, with the closing message on
// standard output and the progress on standard error.
#include "cli_verb.h"
#include "fleet_verb.h"
#include "link/verify_modem_status.h"

namespace telvar::cli {

VerbRunner DefineVerify(CLI::App& verb) {
    constexpr ModemVerbSyntax kSyntax{.needsFile = false, .takesSave = false};
    return DefineModemVerb(verb, kSyntax, [](const ModemVerbArgs& parsed, CliStreams streams) {
        PortOperation verify;
        verify.run = [](CModemWizardApp& app, const ModemSeams& seams) {
            return VerifyModemStatus(app, seams);
        };
        return RunModemVerbOnPorts(parsed, streams, verify);
    });
}

int RunVerify(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("verify", args, streams);
}

}  // namespace telvar::cli
