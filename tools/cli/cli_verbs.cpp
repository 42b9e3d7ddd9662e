#include <ostream>

#include "cli_verb.h"

namespace telvar::cli {

std::span<const CliVerb> CliVerbs() {
    static const CliVerb verbs[] = {
        {"commands", "commands FILE.tvs [--firmware MAJOR.MINOR] [--form 1|2]", RunCommands},
        {"show", "show FILE.tvs", RunShow},
        {"save", "save IN.tvs OUT.tvs", RunSave},
        {"verify", "verify [FILE.tvs] [--port COMn|DEVICE] [--transcript LOG]", RunVerify},
        {"write", "write FILE.tvs [--port COMn|DEVICE] [--transcript LOG]", RunWrite},
        {"readback", "readback FILE.tvs [--port COMn|DEVICE] [--save OUT.tvs] [--transcript LOG]",
         RunReadBack},
    };
    return verbs;
}

int UsageError(std::ostream& err, std::string_view problem) {
    err << "telvar-cli: " << problem << "\n";
    err << "usage:\n";
    for (const CliVerb& verb : CliVerbs()) {
        err << "  telvar-cli " << verb.usage << "\n";
    }
    return kExitUsage;
}

}  // namespace telvar::cli
