#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pages/configuration.h"
#include "provisioning/batch_report.h"
#include "provisioning/port_list.h"
#include "provisioning/station/station_event.h"

namespace telvar::cli {

// A row of the station's sheet with its configuration, as the station writes it.
struct StationSheetRow {
    int line = 0;
    std::string port;  // the row's Port cell; empty for any bench port
    Configuration configuration;
    std::string digest;  // of the configuration as "show" prints it, as the report has it
};

// Where modems come: links appearing in a watched folder whose names match a glob, and fixed
// cables on which modems are swapped.
struct BenchPorts {
    std::optional<std::filesystem::path> watch;
    std::string glob = "*";
    std::vector<NamedPort> fixed;
};

struct StationSetup {
    std::vector<StationSheetRow> rows;
    std::set<int> done;  // sheet lines the report shows done
    BenchPorts bench;
    bool strict = false;
    std::optional<std::filesystem::path> labels;
    std::optional<std::string> printer;
    // End once this many modems have been written and have left their bench ports.
    std::optional<std::size_t> once;
    PortResolver resolver;
    ReportFile* report = nullptr;
};

// Where the station tells what happens, all from the thread that runs it: each event, the
// bench's lines (one per bench port, then the batch's) whenever they change and while a write
// counts down, and what it has to say beyond the events (a label that could not be printed).
// stopping says that the station is to end once the modems being written are done.
struct StationOutput {
    std::function<void(const StationEvent&)> event;
    std::function<void(const std::vector<std::string>& lines)> show;
    std::function<void(const std::string&)> notice;
    std::function<bool()> stopping;
};

struct StationSummary {
    std::size_t passed = 0;
    std::size_t failed = 0;
    bool everyRowDone = false;
    bool reportFailed = false;
    std::optional<std::string> problem;  // why the station could not start
};

// Runs the station: each modem that arrives gets the first row not done that its bench port may
// have, is written and checked (the stored profile included), gets its report row and, when it
// passed, its label; then its port waits for it to leave. Several modems run at once, each on a
// thread of its own. Ends after --once modems have been written and unplugged, when every row is
// done, or when stopping says so, the modems being written done first.
StationSummary RunStation(const StationSetup& setup, const StationOutput& output);

}  // namespace telvar::cli
