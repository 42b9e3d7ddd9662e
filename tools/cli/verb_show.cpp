// telvar-cli show: what a save of a configuration file into a new file would write.
#include <filesystem>
#include <ostream>

#include "app/modem_wizard_app.h"
#include "cli_verb.h"
#include "config/tvs_reader.h"
#include "config/tvs_writer.h"

namespace telvar::cli {

int RunShow(std::span<const std::string> args, CliStreams streams) {
    if (args.size() != 1) {
        return UsageError(streams.err, "show takes one configuration file");
    }
    // Opening a missing file would show the defaults; for a script that hides a typing error.
    if (!std::filesystem::exists(args[0])) {
        streams.err << "telvar-cli: " << args[0] << ": no such file\n";
        return kExitUsage;
    }
    CModemWizardApp app;
    const OpenResult opened = OpenConfiguration(app, args[0]);
    if (!opened.ok) {
        streams.err << "telvar-cli: " << opened.error << "\n";
        return kExitUsage;
    }
    streams.out << SerializeConfiguration(app) << std::flush;
    return kExitOk;
}

}  // namespace telvar::cli
