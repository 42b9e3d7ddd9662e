#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli_verb.h"
#include "pages/configuration.h"
#include "provisioning/port_list.h"
#include "provisioning/provisioning_sheet.h"

namespace telvar::cli {

// A sheet with nothing wrong in it: its rows, and each row's port as --port would take it.
struct CheckedSheet {
    ProvisioningSheet sheet;
    std::vector<NamedPort> ports;
};

// The problems of the rows' ports by the rules of --port: a COM name or a device path, and no
// port named twice (also as a COM name and the device it stands for). ports receives the port of
// every row, in the rows' order.
std::vector<SheetProblem> CheckSheetPorts(const ProvisioningSheet& sheet,
                                          const PortResolver& resolver,
                                          std::vector<NamedPort>& ports);

// Reads the sheet and checks every row, base being the file rows without a File stand on. With
// any problem, prints each as "SHEET:LINE: column NAME: message" on err, then a line saying
// nothing was done, and returns nothing.
std::optional<CheckedSheet> LoadCheckedSheet(const std::string& sheet,
                                             const std::optional<std::string>& base,
                                             const PortResolver& resolver, std::ostream& err);

// Says on err how the sheet was read (its notices, its files' warnings) and every problem, as
// "SHEET:LINE: column NAME: message", then a line saying nothing was done; false when there
// were problems.
bool SayHowTheSheetReads(const std::string& sheetName, const ProvisioningSheet& sheet,
                         std::vector<SheetProblem> problems, std::ostream& err);

// The row that names port (the same port, however it is spelt); nothing when none does.
std::optional<std::size_t> FindSheetRow(const CheckedSheet& sheet, const NamedPort& port,
                                        const PortResolver& resolver);

// What show and commands print for --sheet SHEET --port PORT: loads into configuration the
// configuration the sheet's row for the port gives, base being the file rows without a File stand
// on. 0 when loaded, else the exit status after the problems were said on standard error.
int LoadSheetRowOf(const std::string& sheet, const std::optional<std::string>& base,
                   const std::string& port, Configuration& configuration, CliStreams streams);

}  // namespace telvar::cli
