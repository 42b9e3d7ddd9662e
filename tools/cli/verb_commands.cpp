// telvar-cli commands: what a write of a configuration file would send, without a modem.
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/modem_wizard_app.h"
#include "cli_verb.h"
#include "input_configuration.h"
#include "link/byte_escape.h"
#include "modem/write_commands.h"

namespace telvar::cli {

namespace {

struct CommandsOptions {
    std::string file;
    int firmwareVersion = 0;
    int form = 1;
};

constexpr int kMaxVersionPart = 255;

std::optional<int> ParseVersionPart(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        value < 0 || value > kMaxVersionPart) {
        return std::nullopt;
    }
    return value;
}

// "MAJOR.MINOR" in decimal, as the wizard shows versions ("1.05" is major 1, minor 5).
std::optional<int> ParseFirmwareVersion(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> major = ParseVersionPart(text.substr(0, dot));
    const std::optional<int> minor = ParseVersionPart(text.substr(dot + 1));
    if (!major || !minor) {
        return std::nullopt;
    }
    return *major * 256 + *minor;
}

// Fills options from args; returns the problem to report, or nothing.
std::optional<std::string> ParseCommandsArgs(std::span<const std::string> args,
                                             CommandsOptions& options) {
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--firmware" || arg == "--form") {
            if (i + 1 == args.size()) {
                return arg + " needs a value";
            }
            const std::string& value = args[++i];
            if (arg == "--form") {
                if (value != "1" && value != "2") {
                    return "--form must be 1 or 2, not '" + value + "'";
                }
                options.form = value == "2" ? 2 : 1;
            } else {
                const std::optional<int> version = ParseFirmwareVersion(value);
                if (!version) {
                    return "--firmware must be MAJOR.MINOR (0-255 each), not '" + value + "'";
                }
                options.firmwareVersion = *version;
            }
        } else if (arg.starts_with("--")) {
            return "unknown option '" + arg + "'";
        } else if (haveFile) {
            return "more than one file given";
        } else {
            options.file = arg;
            haveFile = true;
        }
    }
    if (!haveFile) {
        return "no configuration file given";
    }
    return std::nullopt;
}

}  // namespace

int RunCommands(std::span<const std::string> args, CliStreams streams) {
    CommandsOptions options;
    if (const std::optional<std::string> problem = ParseCommandsArgs(args, options)) {
        return UsageError(streams.err, *problem);
    }
    CModemWizardApp app;
    if (!LoadInputConfiguration(app, options.file, MissingInput::kLoadDefaults, streams.err)) {
        return kExitUsage;
    }
    app.selfdialSetup.firmwareVersion = options.firmwareVersion;
    for (const std::string& command : WriteCommands(app, options.form)) {
        streams.out << EscapeBytes(command) << "\n";
    }
    return kExitOk;
}

}  // namespace telvar::cli
