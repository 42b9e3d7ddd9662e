// telvar-cli keys: the keys a provisioning sheet may name.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli_verb.h"
#include "key_listing.h"

namespace telvar::cli {

VerbRunner DefineKeys(CLI::App& verb) {
    auto json = std::make_shared<bool>(false);
    verb.add_flag("--json", *json, "Print the keys as a JSON document");
    return [json](CliStreams streams) {
        streams.out << (*json ? FormatKeyJson() : FormatKeyTable()) << std::flush;
        return kExitOk;
    };
}

int RunKeys(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("keys", args, streams);
}

}  // namespace telvar::cli
