#include "sheet_ports.h"

#include <filesystem>
#include <ostream>

#include "cli_verb.h"
#include "config/tvs_reader.h"
#include "provisioning/console_port_option.h"
#include "provisioning/port_failure_hint.h"

namespace telvar::cli {

std::vector<SheetProblem> CheckSheetPorts(const ProvisioningSheet& sheet,
                                          const PortResolver& resolver,
                                          std::vector<NamedPort>& ports) {
    std::vector<SheetProblem> problems;
    // The rows whose ports are names of ports, for the search for ports named twice.
    std::vector<NamedPort> named;
    std::vector<int> lines;
    for (const SheetRow& row : sheet.rows) {
        ParsedPortName parsed = ParsePortName(row.port);
        if (!row.port.empty() && !parsed.name) {
            problems.push_back({row.line, sheet.portColumn, "Port",
                                parsed.problem + DeviceFolderQuestion(row.port)});
        }
        const bool isPortName = parsed.name.has_value();
        ports.push_back({row.port, std::move(parsed.name).value_or(PortName{})});
        if (isPortName) {
            named.push_back(ports.back());
            lines.push_back(row.line);
        }
    }
    for (const PortClash& clash : FindPortClashes(named, resolver)) {
        problems.push_back({lines[clash.port], sheet.portColumn, "Port", clash.problem});
    }
    return problems;
}

std::optional<CheckedSheet> LoadCheckedSheet(const std::string& sheet,
                                             const std::optional<std::string>& base,
                                             const PortResolver& resolver, std::ostream& err) {
    CheckedSheet checked{ReadProvisioningSheet(sheet, base), {}};
    std::vector<SheetProblem> problems = checked.sheet.problems;
    for (SheetProblem& problem : CheckSheetPorts(checked.sheet, resolver, checked.ports)) {
        problems.push_back(std::move(problem));
    }
    if (SayHowTheSheetReads(sheet, checked.sheet, std::move(problems), err)) {
        return checked;
    }
    return std::nullopt;
}

bool SayHowTheSheetReads(const std::string& sheetName, const ProvisioningSheet& sheet,
                         std::vector<SheetProblem> problems, std::ostream& err) {
    for (const std::string& notice : sheet.notices) {
        err << "telvar-cli: " << sheetName << ": " << notice << "\n";
    }
    for (const std::string& warning : sheet.fileWarnings) {
        err << "telvar-cli: " << warning << "\n";
    }
    if (problems.empty()) {
        return true;
    }
    const std::vector<std::string> lines = FormatSheetProblems(sheetName, std::move(problems));
    for (const std::string& line : lines) {
        err << line << "\n";
    }
    err << "telvar-cli: " << sheetName << ": " << lines.size()
        << (lines.size() == 1 ? " problem" : " problems") << "; nothing was done\n";
    return false;
}

std::optional<std::size_t> FindSheetRow(const CheckedSheet& sheet, const NamedPort& port,
                                        const PortResolver& resolver) {
    for (std::size_t row = 0; row < sheet.ports.size(); ++row) {
        if (NameSamePort(sheet.ports[row], port, resolver)) {
            return row;
        }
    }
    return std::nullopt;
}

int LoadSheetRowOf(const std::string& sheet, const std::optional<std::string>& base,
                   const std::string& port, Configuration& configuration, CliStreams streams) {
    std::ostream& err = streams.err;
    const ParsedPortName parsed = ParsePortName(port);
    if (!parsed.name) {
        return UsageError(streams, PortOptionProblem(port, parsed.problem));
    }
    std::error_code ignored;
    if (base && !std::filesystem::is_regular_file(*base, ignored)) {
        err << "telvar-cli: " << *base << ": no such file\n";
        return kExitUsage;
    }
    const PortResolver resolver = MachinePortResolver();
    const std::optional<CheckedSheet> checked = LoadCheckedSheet(sheet, base, resolver, err);
    if (!checked) {
        return kExitUsage;
    }
    const auto row = FindSheetRow(*checked, {port, *parsed.name}, resolver);
    if (!row) {
        err << "telvar-cli: " << sheet << " has no row for " << port << "\n";
        return kExitUsage;
    }
    configuration = OpenedConfiguration(checked->sheet.rows[*row].configuration);
    return kExitOk;
}

}  // namespace telvar::cli
