#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_verb.h"
#include "pages/configuration.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace telvar::cli {

// show's and commands' [--sheet SHEET.csv --port PORT]: the configuration a sheet gives a port.
struct SheetSelection {
    std::string sheet;
    std::string port;
    CLI::Option* sheetGiven = nullptr;
    CLI::Option* portGiven = nullptr;
};

std::shared_ptr<SheetSelection> DefineSheetSelection(CLI::App& verb);

// Nothing when neither option was given, so that the verb loads its file as it always did;
// otherwise the exit status of loading the port's row into configuration (0 when loaded), the file
// given being the base the rows stand on.
std::optional<int> LoadSelectedRow(const SheetSelection& selection,
                                   const std::vector<std::string>& files,
                                   Configuration& configuration, CliStreams streams);

}  // namespace telvar::cli
