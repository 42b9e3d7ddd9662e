#pragma once

#include <optional>
#include <span>
#include <string>

#include "sim/sim_options.h"

namespace telvar::wizard {

struct WizardArguments {
    // Demo mode: the modem on COM1 is a simulated one of this kind.
    std::optional<ModemKind> simulate;
};

// The command line after Qt has taken its own options, without the program name; nothing when
// it holds anything else.
std::optional<WizardArguments> ParseWizardArguments(std::span<const std::string> args);

// Whether the whole command line, with the program name, is "--version".
bool AsksForVersion(int argc, const char* const* argv);

extern const char* const kWizardUsage;

}  // namespace telvar::wizard
