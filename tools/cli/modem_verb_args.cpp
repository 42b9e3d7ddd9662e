#include "modem_verb_args.h"

#include <filesystem>
#include <ostream>

#include "console_progress_window.h"
#include "console_user_messages.h"
#include "input_configuration.h"
#include "link/real_clock.h"
#include "transcript_option.h"

namespace telvar::cli {
namespace {

// The value after an option; false when there is none.
bool TakeValue(std::span<const std::string> args, std::size_t& i, std::optional<std::string>& to) {
    if (i + 1 == args.size() || args[i + 1].empty()) {
        return false;
    }
    to = args[++i];
    return true;
}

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

std::optional<std::string> ParseModemVerbArgs(std::span<const std::string> args,
                                              ModemVerbSyntax syntax, ModemVerbArgs& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--port") {
            std::optional<std::string> value;
            if (!TakeValue(args, i, value)) {
                return "--port needs COM1 ... COM9 or a device path";
            }
            parsed.port = ParsePortOption(*value);
            if (!parsed.port) {
                return "--port must be COM1 ... COM9 or a device path, not '" + *value + "'";
            }
        } else if (arg == "--transcript") {
            if (!TakeValue(args, i, parsed.transcript)) {
                return "--transcript needs a file name";
            }
        } else if (arg == "--save" && syntax.takesSave) {
            if (!TakeValue(args, i, parsed.save)) {
                return "--save needs a file name";
            }
        } else if (arg.starts_with("--")) {
            return "unknown option '" + arg + "'";
        } else if (parsed.file) {
            return "more than one file given";
        } else {
            parsed.file = arg;
        }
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

}  // namespace telvar::cli
