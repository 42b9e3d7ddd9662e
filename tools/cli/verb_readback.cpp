// telvar-cli readback: Read Back Self-Dial Parameters as the Self-Dialing page runs it, and with
// --save or --save-dir, a save of the configuration read back.
#include <filesystem>
#include <ostream>

#include "cli_verb.h"
#include "config/tvs_writer.h"
#include "fleet_verb.h"
#include "modem/readback_sequence.h"

namespace telvar::cli {

namespace {

std::optional<std::string> SavePath(const ModemVerbArgs& parsed, const NamedPort& port) {
    if (parsed.saveDir) {
        return (std::filesystem::path(*parsed.saveDir) / (PortFileName(port) + ".tvs")).string();
    }
    return parsed.save;
}

int ReadBack(const ModemVerbArgs& parsed, CliStreams streams) {
    PortOperation readBack;
    readBack.run = [](CModemWizardApp& app, const ModemSeams& seams) {
        return app.selfdialSetup.ReadBackSelfDial(seams);
    };
    // Only what was read back is saved: after a failure the file would hold nothing new.
    readBack.afterwards = [&parsed](CModemWizardApp& app, const NamedPort& port,
                                    std::ostream& err) {
        const auto path = SavePath(parsed, port);
        if (!path) {
            return true;
        }
        app.currentFileName = *path;
        const SaveResult saved = SaveConfiguration(app);
        if (saved.status != SaveStatus::kSaved) {
            err << "telvar-cli: " << saved.error << "\n";
            return false;
        }
        return true;
    };
    return RunModemVerbOnPorts(parsed, streams, readBack);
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
