#include "modem_verb_args.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>

#include "console_progress_window.h"
#include "console_user_messages.h"
#include "input_configuration.h"
#include "link/real_clock.h"
#include "option_value.h"
#include "transcript_option.h"

namespace telvar::cli {
namespace {

// No port is opened for a name that is not a file: even a folder is reported as missing.
bool LoadFile(CModemWizardApp& app, const std::string& file, std::ostream& err) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        err << "telvar-cli: " << file << ": no such file\n";
        return false;
    }
    return LoadInputConfiguration(app, file, MissingInput::kRefuse, err);
}

}  // namespace

std::shared_ptr<ModemVerbWords> DefineModemVerbArgs(CLI::App& verb, ModemVerbSyntax syntax) {
    auto words = std::make_shared<ModemVerbWords>();
    verb.add_option("FILE.tvs", words->files,
                    syntax.needsFile ? "Configuration file"
                                     : "Configuration file (factory values without one)");
    words->portGiven = verb.add_option(
        "--port", words->port, "COM1 ... COM9 or a device path (default: the file's Device)");
    words->transcriptGiven = verb.add_option("--transcript", words->transcript,
                                             "Record every byte written and read, with its time");
    if (syntax.takesSave) {
        words->saveGiven =
            verb.add_option("--save", words->save, "Save the configuration read back into OUT.tvs");
    }
    return words;
}

std::optional<std::string> CheckModemVerbArgs(const ModemVerbWords& words, ModemVerbSyntax syntax,
                                              ModemVerbArgs& parsed) {
    if (words.files.size() > 1) {
        return "more than one file given";
    }
    if (!words.files.empty()) {
        parsed.file = words.files.front();
    }
    if (const auto port = Given(words.portGiven, words.port)) {
        if (port->empty()) {
            return "--port needs COM1 ... COM9 or a device path";
        }
        parsed.port = ParsePortOption(*port);
        if (!parsed.port) {
            return "--port must be COM1 ... COM9 or a device path, not '" + *port + "'";
        }
    }
    parsed.transcript = Given(words.transcriptGiven, words.transcript);
    if (parsed.transcript && parsed.transcript->empty()) {
        return "--transcript needs a file name";
    }
    parsed.save = Given(words.saveGiven, words.save);
    if (parsed.save && parsed.save->empty()) {
        return "--save needs a file name";
    }
    if (syntax.needsFile && !parsed.file) {
        return "no configuration file given";
    }
    return std::nullopt;
}

int RunModemVerb(const ModemVerbArgs& args, CliStreams streams,
                 const std::function<bool(CModemWizardApp&, const ModemSeams&)>& operation,
                 const std::function<bool(CModemWizardApp&)>& afterwards) {
    CModemWizardApp app;
    if (args.file && !LoadFile(app, *args.file, streams.err)) {
        return kExitUsage;
    }
    if (args.port && args.port->comIndex) {
        app.comSetup.committed.device = *args.port->comIndex;
    }
    TranscriptOption transcript;
    if (args.transcript) {
        if (const auto problem = transcript.Open(*args.transcript)) {
            streams.err << "telvar-cli: " << *problem << "\n";
            return kExitUsage;
        }
    }
    RealClock clock;
    ConsoleProgressWindowFactory progress(streams.err);
    ConsoleUserMessages messages(streams.out, streams.err, nullptr);
    const ModemSeams seams{transcript.Wrap(ConsolePortFactory(args.port), clock), clock, progress,
                           messages};
    if (!operation(app, seams)) {
        return kExitFailed;
    }
    if (afterwards && !afterwards(app)) {
        return kExitFailed;
    }
    return kExitOk;
}

VerbRunner DefineModemVerb(CLI::App& verb, ModemVerbSyntax syntax,
                           std::function<int(const ModemVerbArgs&, CliStreams)> run) {
    auto words = DefineModemVerbArgs(verb, syntax);
    return [words, syntax, run = std::move(run)](CliStreams streams) {
        ModemVerbArgs parsed;
        if (const auto problem = CheckModemVerbArgs(*words, syntax, parsed)) {
            return UsageError(streams.err, *problem);
        }
        return run(parsed, streams);
    };
}

}  // namespace telvar::cli
