// telvar-cli commands: what a write of a configuration file would send, without a modem.
#include <CLI/CLI.hpp>
#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_verb.h"
#include "input_configuration.h"
#include "link/byte_escape.h"
#include "modem/write/write_commands.h"
#include "option_value.h"
#include "pages/configuration.h"
#include "sheet_selection.h"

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

CLI::Validator WriteForm() {
    return CLI::Validator(
        [](const std::string& form) {
            return form == "1" || form == "2" ? std::string()
                                              : "--form must be 1 or 2, not '" + form + "'";
        },
        "");
}

CLI::Validator FirmwareVersionText() {
    return CLI::Validator(
        [](const std::string& text) {
            return ParseFirmwareVersion(text)
                       ? std::string()
                       : "--firmware must be MAJOR.MINOR (0-255 each), not '" + text + "'";
        },
        "");
}

// Checks what the definition parsed, its values already checked by the parser; the problem to
// report, or nothing. A sheet's row may stand for the file.
std::optional<std::string> CheckCommandsArgs(const std::vector<std::string>& files,
                                             const std::string& form,
                                             const std::optional<std::string>& firmware,
                                             bool fromSheet, CommandsOptions& options) {
    if (files.empty() && !fromSheet) {
        return "no configuration file given";
    }
    if (files.size() > 1) {
        return "more than one file given";
    }
    options.file = files.empty() ? std::string() : files.front();
    options.form = form == "2" ? 2 : 1;
    if (firmware) {
        options.firmwareVersion = ParseFirmwareVersion(*firmware).value_or(0);
    }
    return std::nullopt;
}

int ListCommands(const CommandsOptions& options, const std::vector<std::string>& files,
                 const SheetSelection& selection, CliStreams streams) {
    Configuration configuration;
    if (const auto status = LoadSelectedRow(selection, files, configuration, streams)) {
        if (*status != kExitOk) {
            return *status;
        }
    } else if (!LoadInputConfiguration(configuration, options.file, MissingInput::kLoadDefaults,
                                       streams.err, {}, InputUse::kSend)) {
        return kExitUsage;
    }
    configuration.selfDialFirmwareVersion = options.firmwareVersion;
    for (const std::string& command : WriteCommands(configuration, options.form)) {
        streams.out << EscapeBytes(command) << "\n";
    }
    return kExitOk;
}

}  // namespace

VerbRunner DefineCommands(CLI::App& verb) {
    struct Parsed {
        std::vector<std::string> files;
        std::string form = "1";
        std::string firmware;
        CLI::Option* firmwareGiven = nullptr;
    };
    auto parsed = std::make_shared<Parsed>();
    verb.add_option("FILE.tvs", parsed->files, "Configuration file (every default when missing)");
    parsed->firmwareGiven = verb.add_option("--firmware", parsed->firmware,
                                            "Firmware version of the modem (default: 0.0)")
                                ->type_name("MAJOR.MINOR")
                                ->check(FirmwareVersionText());
    verb.add_option("--form", parsed->form, "The form of the write (default: 1)")
        ->type_name("1|2")
        ->check(WriteForm());
    auto selection = DefineSheetSelection(verb);
    return [parsed, selection](CliStreams streams) {
        CommandsOptions options;
        const bool fromSheet = Given(selection->sheetGiven, selection->sheet).has_value();
        if (const auto problem = CheckCommandsArgs(parsed->files, parsed->form,
                                                   Given(parsed->firmwareGiven, parsed->firmware),
                                                   fromSheet, options)) {
            return UsageError(streams, *problem);
        }
        return ListCommands(options, parsed->files, *selection, streams);
    };
}

int RunCommands(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("commands", args, streams);
}

}  // namespace telvar::cli
