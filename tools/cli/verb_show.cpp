// telvar-cli show: what a save of a configuration file into a new file would write.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <vector>

#include "cli_verb.h"
#include "config/tvs_writer.h"
#include "input_configuration.h"
#include "pages/configuration.h"
#include "sheet_selection.h"

namespace telvar::cli {

namespace {

int Show(const std::vector<std::string>& args, const SheetSelection& selection,
         CliStreams streams) {
    Configuration configuration;
    if (const auto status = LoadSelectedRow(selection, args, configuration, streams)) {
        if (*status != kExitOk) {
            return *status;
        }
    } else if (args.size() != 1) {
        return UsageError(streams, "show takes one configuration file");
    } else if (!LoadInputConfiguration(configuration, args[0], MissingInput::kLoadDefaults,
                                       streams.err)) {
        return kExitUsage;
    }
    streams.out << SerializeConfiguration(configuration) << std::flush;
    return kExitOk;
}

}  // namespace

VerbRunner DefineShow(CLI::App& verb) {
    auto files = std::make_shared<std::vector<std::string>>();
    verb.add_option("FILE.tvs", *files, "Configuration file (every default when missing)");
    auto selection = DefineSheetSelection(verb);
    return [files, selection](CliStreams streams) { return Show(*files, *selection, streams); };
}

int RunShow(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("show", args, streams);
}

}  // namespace telvar::cli
