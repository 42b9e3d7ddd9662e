#include "sheet_selection.h"

#include <CLI/CLI.hpp>

#include "option_value.h"
#include "sheet_ports.h"

namespace telvar::cli {

std::shared_ptr<SheetSelection> DefineSheetSelection(CLI::App& verb) {
    auto selection = std::make_shared<SheetSelection>();
    selection->sheetGiven =
        verb.add_option("--sheet", selection->sheet,
                        "A provisioning sheet; FILE is then the base its rows stand on")
            ->type_name("SHEET.csv");
    selection->portGiven =
        verb.add_option("--port", selection->port, "The port whose row of the sheet to take")
            ->type_name("PORT");
    return selection;
}

std::optional<int> LoadSelectedRow(const SheetSelection& selection,
                                   const std::vector<std::string>& files,
                                   Configuration& configuration, CliStreams streams) {
    const auto sheet = Given(selection.sheetGiven, selection.sheet);
    const auto port = Given(selection.portGiven, selection.port);
    if (!sheet && !port) {
        return std::nullopt;
    }
    if (!sheet || sheet->empty()) {
        return UsageError(streams, sheet ? "--sheet needs a file name"
                                         : "--port takes a row of a sheet: give --sheet too");
    }
    if (!port || port->empty()) {
        return UsageError(streams, "--sheet needs --port to choose the row");
    }
    if (files.size() > 1) {
        return UsageError(streams, "more than one file given");
    }
    const std::optional<std::string> base =
        files.empty() ? std::nullopt : std::optional<std::string>(files.front());
    return LoadSheetRowOf(*sheet, base, *port, configuration, streams);
}

}  // namespace telvar::cli
