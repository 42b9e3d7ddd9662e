// telvar-cli verify: Verify Modem Status as the COM page runs it, with the closing message on
// standard output and the progress on standard error.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/modem_wizard_app.h"
#include "cli_verb.h"
#include "config/tvs_reader.h"
#include "console_port_option.h"
#include "console_progress_window.h"
#include "console_user_messages.h"
#include "link/real_clock.h"
#include "link/verify_modem_status.h"
#include "transcript_option.h"

namespace telvar::cli {
namespace {

struct VerifyOptions {
    std::optional<std::string> file;
    std::optional<PortOption> port;
    std::optional<std::string> transcript;
};

// Fills options from args; returns the problem to report, or nothing.
std::optional<std::string> ParseVerifyArgs(std::span<const std::string> args,
                                           VerifyOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--port") {
            if (i + 1 == args.size()) {
                return "--port needs COM1 ... COM9 or a device path";
            }
            options.port = ParsePortOption(args[++i]);
            if (!options.port) {
                return "--port must be COM1 ... COM9 or a device path, not '" + args[i] + "'";
            }
        } else if (arg == "--transcript") {
            if (i + 1 == args.size() || args[i + 1].empty()) {
                return "--transcript needs a file name";
            }
            options.transcript = args[++i];
        } else if (arg.starts_with("--")) {
            return "unknown option '" + arg + "'";
        } else if (options.file) {
            return "more than one file given";
        } else {
            options.file = arg;
        }
    }
    return std::nullopt;
}

// Loads the file as the Open command does; the problem to report, or nothing.
std::optional<std::string> LoadFile(CModemWizardApp& app, const std::string& file) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        return file + ": no such file";
    }
    const OpenResult opened = OpenConfiguration(app, file);
    if (!opened.ok) {
        return opened.error;
    }
    return std::nullopt;
}

}  // namespace

int RunVerify(std::span<const std::string> args, CliStreams streams) {
    VerifyOptions options;
    if (const std::optional<std::string> problem = ParseVerifyArgs(args, options)) {
        return UsageError(streams.err, *problem);
    }
    CModemWizardApp app;
    if (options.file) {
        if (const std::optional<std::string> problem = LoadFile(app, *options.file)) {
            streams.err << "telvar-cli: " << *problem << "\n";
            return kExitUsage;
        }
    }
    if (options.port && options.port->comIndex) {
        app.comSetup.committed.device = *options.port->comIndex;
    }
    TranscriptOption transcript;
    if (options.transcript) {
        if (const std::optional<std::string> problem = transcript.Open(*options.transcript)) {
            streams.err << "telvar-cli: " << *problem << "\n";
            return kExitUsage;
        }
    }
    RealClock clock;
    ConsoleProgressWindowFactory progress(streams.err);
    ConsoleUserMessages messages(streams.out, streams.err, nullptr);
    const ModemSeams seams{transcript.Wrap(ConsolePortFactory(options.port), clock), clock,
                           progress, messages};
    return VerifyModemStatus(app, seams) ? kExitOk : kExitFailed;
}

}  // namespace telvar::cli
