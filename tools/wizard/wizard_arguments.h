#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sim/sim_options.h"

namespace telvar::wizard {

struct WizardArguments {
    // Demo mode: the modem on COM1 is a simulated one of this kind.
    std::optional<ModemKind> simulate;
    // A configuration file to open at start-up, made absolute against the current folder.
    std::optional<std::string> file;
};

struct ParsedWizardArguments {
    std::optional<WizardArguments> arguments;
    std::string problem;  // set when arguments is empty, e.g. "unknown argument '-x'"
};

// The command line after Qt has taken its own options, without the program name: --simulate KIND
// and at most one file, in any order ("--" ends the options). No arguments when it holds anything
// else.
ParsedWizardArguments ParseWizardArguments(std::span<const std::string> args);

// Whether the whole command line, with the program name, is option alone ("--help", "--version").
bool AsksFor(std::string_view option, int argc, const char* const* argv);

extern const char* const kWizardUsage;

}  // namespace telvar::wizard
