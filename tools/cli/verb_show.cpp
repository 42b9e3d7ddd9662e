// telvar-cli show: what a save of a configuration file into a new file would write.
#include <ostream>

#include "app/modem_wizard_app.h"
#include "cli_verb.h"
#include "config/tvs_writer.h"
#include "input_configuration.h"

namespace telvar::cli {

int RunShow(std::span<const std::string> args, CliStreams streams) {
    if (args.size() != 1) {
        return UsageError(streams.err, "show takes one configuration file");
    }
    CModemWizardApp app;
    if (!LoadInputConfiguration(app, args[0], MissingInput::kLoadDefaults, streams.err)) {
        return kExitUsage;
    }
    streams.out << SerializeConfiguration(app) << std::flush;
    return kExitOk;
}

}  // namespace telvar::cli
