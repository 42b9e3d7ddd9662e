#include "wizard_arguments.h"

#include <map>
#include <string_view>

namespace telvar::wizard {
namespace {

const std::map<std::string, ModemKind, std::less<>> kKinds = {{"telvar-1", ModemKind::kTelvar1},
                                                              {"telvar-2", ModemKind::kTelvar2},
                                                              {"telvar-3", ModemKind::kTelvar3}};

}  // namespace

const char* const kWizardUsage =
    "usage: telvar-wizard [--simulate telvar-1|telvar-2|telvar-3]\n"
    "       telvar-wizard --version\n";

bool AsksForVersion(int argc, const char* const* argv) {
    return argc == 2 && std::string_view(argv[1]) == "--version";
}

std::optional<WizardArguments> ParseWizardArguments(std::span<const std::string> args) {
    WizardArguments parsed;
    if (args.empty()) {
        return parsed;
    }
    if (args.size() != 2 || args[0] != "--simulate") {
        return std::nullopt;
    }
    const auto kind = kKinds.find(args[1]);
    if (kind == kKinds.end()) {
        return std::nullopt;
    }
    parsed.simulate = kind->second;
    return parsed;
}

}  // namespace telvar::wizard
