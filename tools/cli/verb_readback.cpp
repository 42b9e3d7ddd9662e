// telvar-cli readback: Read Back Self-Dial Parameters as the Self-Dialing page runs it, and with
// --save, a save of the configuration read back into another file.
#include <ostream>

#include "cli_verb.h"
#include "config/tvs_writer.h"
#include "modem/readback_sequence.h"
#include "modem_verb_args.h"

namespace telvar::cli {

namespace {

int ReadBack(const ModemVerbArgs& parsed, CliStreams streams) {
    const auto readBack = [](CModemWizardApp& app, const ModemSeams& seams) {
        return app.selfdialSetup.ReadBackSelfDial(seams);
    };
    // Only what was read back is saved: after a failure the file would hold nothing new.
    const auto save = [&](CModemWizardApp& app) {
        if (!parsed.save) {
            return true;
        }
        app.currentFileName = *parsed.save;
        const SaveResult saved = SaveConfiguration(app);
        if (saved.status != SaveStatus::kSaved) {
            streams.err << "telvar-cli: " << saved.error << "\n";
            return false;
        }
        return true;
    };
    return RunModemVerb(parsed, streams, readBack, save);
}

}  // namespace

VerbRunner DefineReadBack(CLI::App& verb) {
    constexpr ModemVerbSyntax kSyntax{.needsFile = true, .takesSave = true};
    return DefineModemVerb(verb, kSyntax, ReadBack);
}

int RunReadBack(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("readback", args, streams);
}

}  // namespace telvar::cli
