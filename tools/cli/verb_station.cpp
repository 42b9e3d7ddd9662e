// telvar-cli station: a bench that provisions each modem as it is plugged in, the sheet's rows
// in order, each with its report row and label.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>

#include "cli_verb.h"
#include "config/tvs_reader.h"
#include "config/tvs_writer.h"
#include "interrupt_watch.h"
#include "modem_verb_args.h"
#include "option_checks.h"
#include "provisioning/console_port_option.h"
#include "provisioning/fleet_progress_feed.h"
#include "provisioning/port_failure_hint.h"
#include "provisioning/sha256.h"
#include "provisioning/station/station_rows.h"
#include "provisioning/station/station_run.h"
#include "sheet_ports.h"
#include "station_display.h"

namespace telvar::cli {
namespace {

constexpr std::string_view kDefaultWatch = "/dev/serial/by-id";

struct StationWords {
    std::string base;
    std::string sheet;
    std::string report;
    std::string watch;
    std::string match = "*";
    std::vector<std::string> ports;
    std::string labels;
    std::string printer;
    std::string once;
    std::string check;
    bool json = false;
    CLI::Option* watchGiven = nullptr;
    CLI::Option* labelsGiven = nullptr;
    CLI::Option* printGiven = nullptr;
    CLI::Option* onceGiven = nullptr;
};

struct StationArgs {
    std::string base;
    std::string sheet;
    std::string report;
    BenchPorts bench;
    std::optional<std::filesystem::path> labels;
    std::optional<std::string> printer;
    std::optional<std::size_t> once;
    bool strict = false;
    bool json = false;
};

std::optional<std::string> CheckWords(const StationWords& words, StationArgs& args) {
    args.base = words.base;
    args.sheet = words.sheet;
    args.report = words.report;
    args.json = words.json;
    if (!words.check.empty() && words.check != "strict") {
        return "--check takes no value but 'strict', not '" + words.check + "'";
    }
    args.strict = words.check == "strict";
    for (const std::string& text : words.ports) {
        const ParsedPortName parsed = ParsePortName(text);
        if (!parsed.name) {
            return PortOptionProblem(text, parsed.problem);
        }
        args.bench.fixed.push_back({text, *parsed.name});
    }
    // Fixed cables alone unless a folder is named too; a folder alone by default.
    if (words.watchGiven != nullptr && *words.watchGiven) {
        if (words.watch.empty()) {
            return "--watch needs a folder";
        }
        args.bench.watch = words.watch;
    } else if (args.bench.fixed.empty()) {
        args.bench.watch = std::string(kDefaultWatch);
    }
    args.bench.glob = words.match.empty() ? "*" : words.match;
    if (words.labelsGiven != nullptr && *words.labelsGiven) {
        args.labels = words.labels;
    }
    if (words.printGiven != nullptr && *words.printGiven) {
        if (words.printer.empty()) {
            return "--print needs a printer's name";
        }
        if (!args.labels) {
            return "--print prints the labels: give --labels DIR too";
        }
        args.printer = words.printer;
    }
    if (words.onceGiven != nullptr && *words.onceGiven) {
        const std::size_t once = std::stoul(words.once);
        if (once == 0) {
            return "--once takes a number of modems from 1";
        }
        args.once = once;
    }
    return std::nullopt;
}

// The sheet's rows with their configurations and digests; nothing when the sheet has problems.
std::optional<std::vector<StationSheetRow>> LoadRows(const StationArgs& args, std::ostream& err) {
    const ProvisioningSheet sheet =
        ReadProvisioningSheet(args.sheet, args.base, SheetPorts::kOptional);
    if (!SayHowTheSheetReads(args.sheet, sheet, sheet.problems, err)) {
        return std::nullopt;
    }
    std::vector<StationSheetRow> rows;
    for (const SheetRow& row : sheet.rows) {
        Configuration configuration = OpenedConfiguration(row.configuration);
        std::string digest = Sha256Hex(SerializeConfiguration(configuration));
        rows.push_back({row.line, row.port, std::move(configuration), std::move(digest)});
    }
    return rows;
}

// What makes the station impossible before it starts: said on err, exit 2.
std::optional<std::string> CheckFiles(const StationArgs& args, const PortResolver& resolver) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(args.base, ignored)) {
        return args.base + ": no such file";
    }
    if (args.labels && !std::filesystem::is_directory(*args.labels, ignored)) {
        return args.labels->string() + ": no such folder";
    }
    if (args.bench.watch && std::filesystem::exists(*args.bench.watch, ignored) &&
        !std::filesystem::is_directory(*args.bench.watch, ignored)) {
        return args.bench.watch->string() + ": not a folder";
    }
    return FindClashingPorts(args.bench.fixed, resolver);
}

StationView ViewFor(const StationArgs& args, const CliStreams& streams) {
    if (args.json) {
        return StationView::kJson;
    }
    const bool terminal = &streams.out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
    return terminal ? StationView::kLive : StationView::kEvents;
}

int RunStationVerb(const StationArgs& args, CliStreams streams) {
    std::ostream& err = streams.err;
    const PortResolver resolver = MachinePortResolver();
    if (auto problem = CheckFiles(args, resolver)) {
        err << "telvar-cli: " << *problem << "\n";
        return kExitUsage;
    }
    std::optional<std::vector<StationSheetRow>> rows = LoadRows(args, err);
    if (!rows) {
        return kExitUsage;
    }
    const ReportReading reading = ReadReport(args.report);
    if (reading.problem) {
        err << "telvar-cli: " << *reading.problem << "\n";
        return kExitUsage;
    }
    StationSetup setup{std::move(*rows), {},        args.bench, args.strict, args.labels,
                       args.printer,     args.once, resolver,   nullptr};
    std::vector<StationRow> queued;
    for (const StationSheetRow& row : setup.rows) {
        queued.push_back({row.line, row.port, row.digest});
    }
    setup.done = DoneLines(reading.tries, queued, args.strict);
    if (setup.done.size() == setup.rows.size()) {
        err << "telvar-cli: every row of " << args.sheet << " is done in " << args.report << "\n";
        return kExitOk;
    }
    std::string problem;
    std::unique_ptr<ReportFile> report =
        ReportFile::Open(args.report, problem, ReportKind::kStation);
    if (!report) {
        err << "telvar-cli: " << problem << "\n";
        return kExitUsage;
    }
    setup.report = report.get();
    err << "telvar-cli: " << setup.done.size() << " of " << setup.rows.size() << " rows of "
        << args.sheet << " done; waiting for modems\n"
        << std::flush;
    StationDisplay display(streams.out, ViewFor(args, streams),
                           static_cast<std::size_t>(TerminalWidth(STDOUT_FILENO)));
    InterruptWatch* interrupts = streams.interrupts;
    const StationOutput output{
        [&display](const StationEvent& event) { display.Event(event); },
        [&display](const std::vector<std::string>& lines) { display.Show(lines); },
        [&display, &err](const std::string& text) { display.Notice(err, text); },
        [interrupts] { return interrupts != nullptr && interrupts->Received() != 0; }};
    const StationSummary summary = RunStation(setup, output);
    if (summary.problem) {
        err << "telvar-cli: " << *summary.problem << "\n";
        return kExitFailed;
    }
    err << "telvar-cli: " << summary.passed << (summary.passed == 1 ? " modem" : " modems")
        << " done, " << summary.failed << " failed"
        << (summary.everyRowDone ? "; every row of " + args.sheet + " is done" : "") << "\n";
    return summary.failed > 0 || summary.reportFailed ? kExitFailed : kExitOk;
}

}  // namespace

VerbRunner DefineStation(CLI::App& verb) {
    auto words = std::make_shared<StationWords>();
    verb.add_option("BASE.tvs", words->base, "The configuration the rows stand on")->required();
    verb.add_option("--sheet", words->sheet,
                    "The rows, given in order to the modems as they come; a Port column "
                    "ties a row to one bench port")
        ->type_name("SHEET.csv")
        ->required();
    verb.add_option("--report", words->report,
                    "The report a row is appended to per modem; rows it shows checked are done")
        ->type_name("REPORT.csv")
        ->required();
    words->watchGiven = verb.add_option("--watch", words->watch,
                                        "A folder whose links are the bench's cables (default: " +
                                            std::string(kDefaultWatch) + " unless --port is given)")
                            ->type_name("DIR");
    verb.add_option("--match", words->match,
                    "Only the names in the folder that match this pattern count (default: all)")
        ->type_name("GLOB");
    verb.add_option("--port", words->ports,
                    "A fixed cable on which modems are swapped: COM1 ... COM9, a device path, "
                    "rfc2217://HOST:PORT or tcp://HOST:PORT; may be repeated")
        ->type_name("PORT")
        ->allow_extra_args(false);
    words->labelsGiven =
        verb.add_option("--labels", words->labels,
                        "Write a label (PDF and PNG, 62 x 29 mm) per modem that passed")
            ->type_name("DIR");
    words->printGiven =
        verb.add_option("--print", words->printer, "Print each label with lp -d PRINTER")
            ->type_name("PRINTER");
    words->onceGiven =
        verb.add_option("--once", words->once, "End once N modems have been written and unplugged")
            ->type_name("N")
            ->check(WholeNumberUpTo("--once", kMostPortsInARun));
    verb.add_flag("--check{plain}", words->check,
                  "With =strict, a modem whose settings could not all be checked fails and "
                  "its row waits")
        ->option_text("[=strict]");
    verb.add_flag("--json", words->json, "Print one JSON object per event");
    return [words](CliStreams streams) {
        StationArgs args;
        if (auto problem = CheckWords(*words, args)) {
            return UsageError(streams, *problem);
        }
        return RunStationVerb(args, streams);
    };
}

int RunStation(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("station", args, streams);
}

}  // namespace telvar::cli
