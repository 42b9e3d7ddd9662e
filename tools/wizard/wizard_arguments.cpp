/*
 * Turns the command line into either a complete set of arguments or one message saying what is
 * wrong. The parser walks the arguments once, left to right, and returns at the first problem, so
 * a half-filled result never gets out. AsksFor reads the raw argv separately, since the parser
 * itself rejects --help and --version as unknown.
 */
#include "wizard_arguments.h"

#include <filesystem>
#include <map>
#include <string_view>

namespace telvar::wizard {
namespace {

const std::map<std::string, ModemKind, std::less<>> kKinds = {{"telvar-1", ModemKind::kTelvar1},
                                                              {"telvar-2", ModemKind::kTelvar2},
                                                              {"telvar-3", ModemKind::kTelvar3}};

// Against the current folder; "." steps are dropped, ".." ones kept, since they may climb out of a
// symbolic link elsewhere than the text suggests.
std::string AbsoluteFileName(const std::string& name) {
    std::error_code failure;
    const std::filesystem::path absolute = std::filesystem::absolute(name, failure);
    // The name is then kept as typed, so it may still be relative.
    if (failure) {
        return name;
    }
    std::filesystem::path cleaned;
    for (const std::filesystem::path& step : absolute) {
        if (step != ".") {
            cleaned /= step;
        }
    }
    return cleaned.string();
}

}  // namespace

const char* const kWizardUsage =
    "usage: telvar-wizard [--simulate telvar-1|telvar-2|telvar-3] [FILE.tvs]\n"
    "       telvar-wizard --help | --version\n";

bool AsksFor(std::string_view option, int argc, const char* const* argv) {
    // The count is tested first, so argv[1] is read only when it exists.
    return argc == 2 && std::string_view(argv[1]) == option;
}

ParsedWizardArguments ParseWizardArguments(std::span<const std::string> args) {
    WizardArguments parsed;
    bool options = true;
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        // Only the first "--" is special; a second one is taken as a file name.
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--simulate") {
            if (parsed.simulate) {
                return {std::nullopt, "--simulate given more than once"};
            }
            // Steps onto the value, whatever it looks like: "--simulate --" reports unknown modem
            // kind '--'.
            if (++index == args.size()) {
                return {std::nullopt, "--simulate needs a value"};
            }
            const auto kind = kKinds.find(args[index]);
            if (kind == kKinds.end()) {
                return {std::nullopt, "unknown modem kind '" + args[index] + "'"};
            }
            // A lone "-" lands here too; a file named "-x.tvs" must follow "--".
            parsed.simulate = kind->second;
        } else if (options && arg.starts_with('-')) {
            return {std::nullopt, "unknown argument '" + arg + "'"};
        } else if (arg.empty()) {
            return {std::nullopt, "empty file name"};
        } else if (parsed.file) {
            return {std::nullopt, "more than one file given"};
        } else {
            parsed.file = AbsoluteFileName(arg);
        }
    }
    return {parsed, {}};
}

}  // namespace telvar::wizard
