#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/profile_document.h"

namespace telvar {

// The most ports one run writes, whether a sheet or a list names them.
inline constexpr std::size_t kMostPortsInARun = 256;

// A problem of a sheet: its line (0 for the sheet as a whole), the column's position (for the
// order of problems on one line) and the name it goes by (empty for none), and the message.
struct SheetProblem {
    int line = 0;
    std::size_t column = 0;
    std::string columnName;
    std::string message;
    bool operator==(const SheetProblem&) const = default;
};

// The problems in the order of lines and columns, each as "SHEET:LINE: column NAME: message".
std::vector<std::string> FormatSheetProblems(std::string_view sheetName,
                                             std::vector<SheetProblem> problems);

// One row of a sheet: the line it starts on, the port it names, and its configuration: the
// base file (or the row's own File) with the row's values written in as "Key=value" lines, so
// that loading it gives exactly what Open would give for that file.
struct SheetRow {
    int line = 0;
    std::string port;
    ProfileDocument configuration;
};

struct ProvisioningSheet {
    std::vector<SheetRow> rows;
    std::vector<SheetProblem> problems;
    std::size_t portColumn = 0;  // the Port column's position, for the caller's port problems
    // How the sheet was read where it was not as written: another separator, another set.
    std::vector<std::string> notices;
    // What the rows' files (the base and the File column's) hold that loading ignores: one line
    // each.
    std::vector<std::string> fileWarnings;
};

// A provisioning sheet: CSV whose header names the columns Port, File (optional) and
// configuration keys or their pages' labels, one port a row. A cell holds the value as it stands
// after "Key=" in a file, or with the page's unit ("2.5 s"), in UTF-8; an empty cell keeps the
// base's value. A sheet whose header holds ';' and no ',' is read as ';'-separated, and one that
// is not UTF-8 but Windows-1252 as that, each with a notice. Every problem of every row is found,
// the values checked by the wizard's pages' rules against the row's own configuration.
// Relative File names are taken from the sheet's folder; base is the file the rows stand on
// where they name none. Ports are only taken as written: their names are the caller's to check.
//
// A station's sheet lists rows for whichever modem comes next: its Port column may be missing
// and its cells empty (a row for any bench port), and several rows may share a port.
enum class SheetPorts { kEveryRow, kOptional };
ProvisioningSheet ReadProvisioningSheet(const std::filesystem::path& sheet,
                                        const std::optional<std::filesystem::path>& base,
                                        SheetPorts ports = SheetPorts::kEveryRow);

// The same for a sheet's text, its relative File names taken from folder.
ProvisioningSheet ParseProvisioningSheet(std::string_view text, const std::filesystem::path& folder,
                                         const std::optional<std::filesystem::path>& base,
                                         SheetPorts ports = SheetPorts::kEveryRow);

}  // namespace telvar
