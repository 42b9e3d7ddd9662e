// telvar-cli save: opens one configuration file and saves it into another (or the same) file, as
// the wizard's Open and Save would.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <vector>

#include "cli_verb.h"
#include "config/tvs_writer.h"
#include "input_configuration.h"
#include "pages/configuration.h"

namespace telvar::cli {

namespace {

int Save(const std::vector<std::string>& args, CliStreams streams) {
    if (args.size() != 2) {
        return UsageError(streams, "save takes an input and an output configuration file");
    }
    if (args[1].empty()) {
        return UsageError(streams, "the output file name is empty");
    }
    // A missing input would save the defaults over the output; refuse it instead.
    Configuration configuration;
    if (!LoadInputConfiguration(configuration, args[0], MissingInput::kRefuse, streams.err)) {
        return kExitUsage;
    }
    const SaveResult saved = SaveConfigurationAs(configuration, args[1]);
    if (saved.status != SaveStatus::kSaved) {
        streams.err << "telvar-cli: " << saved.error << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

VerbRunner DefineSave(CLI::App& verb) {
    auto files = std::make_shared<std::vector<std::string>>();
    verb.add_option("FILES", *files,
                    "IN.tvs, the configuration file to load, then OUT.tvs, the file to save into");
    return [files](CliStreams streams) { return Save(*files, streams); };
}

int RunSave(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("save", args, streams);
}

}  // namespace telvar::cli
