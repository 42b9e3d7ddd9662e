#include "fleet_verb.h"

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "config/dunmere_ini.h"
#include "expected_run_length.h"
#include "fleet_report.h"
#include "fleet_run.h"
#include "link/real_clock.h"
#include "transcript_option.h"

namespace telvar::cli {
namespace {

// What every port's run needs and keeps while it lasts.
struct FleetLines {
    std::deque<RealClock> clocks;
    std::deque<TranscriptOption> transcripts;
};

bool RunsAsBefore(const ModemVerbArgs& args) {
    return args.ports.size() <= 1 && !args.json && !args.saveDir && !args.check;
}

// The file's "Device" when no port was named.
std::vector<NamedPort> PortsToRun(const ModemVerbArgs& args, const CModemWizardApp& app) {
    if (!args.ports.empty()) {
        return args.ports;
    }
    const int index = app.comSetup.committed.device;
    return {{"COM" + std::to_string(index + 1), PortName{index, {}, std::nullopt}}};
}

std::optional<std::string> CheckSaveDir(const ModemVerbArgs& args) {
    std::error_code ignored;
    if (args.saveDir && !std::filesystem::is_directory(*args.saveDir, ignored)) {
        return *args.saveDir + ": no such folder";
    }
    return std::nullopt;
}

// Each port's own application object, loaded from the file, and its own line.
std::optional<std::vector<FleetPort>> PreparePorts(const ModemVerbArgs& args,
                                                   const std::vector<NamedPort>& ports,
                                                   FleetLines& lines, std::ostream& err) {
    std::vector<FleetPort> prepared;
    for (const NamedPort& port : ports) {
        auto app = std::make_unique<CModemWizardApp>();
        if (args.file && !LoadModemVerbFile(*app, *args.file, err)) {
            return std::nullopt;
        }
        if (port.option.comIndex) {
            app->comSetup.committed.device = *port.option.comIndex;
        }
        RealClock& clock = lines.clocks.emplace_back();
        TranscriptOption& transcript = lines.transcripts.emplace_back();
        if (args.transcript) {
            const std::string path = ports.size() == 1
                                         ? *args.transcript
                                         : PortTranscriptPath(*args.transcript, PortFileName(port));
            if (const auto problem = transcript.Open(path)) {
                err << "telvar-cli: " << *problem << "\n";
                return std::nullopt;
            }
        }
        const PortName option = port.option;
        prepared.push_back({port, std::move(app),
                            PortLine{transcript.Wrap(ConsolePortFactory(option), clock), clock}});
    }
    return prepared;
}

ProgressDisplay DisplayFor(const ModemVerbArgs& args, const CliStreams& streams) {
    if (args.quiet) {
        return ProgressDisplay::kNone;
    }
    const bool terminal = &streams.err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
    return terminal ? ProgressDisplay::kLive : ProgressDisplay::kPlain;
}

std::vector<std::string> PortNames(const std::vector<NamedPort>& ports) {
    std::vector<std::string> names;
    for (const NamedPort& port : ports) {
        names.push_back(port.name);
    }
    return names;
}

int RunOnSeveralPorts(const ModemVerbArgs& args, CliStreams streams,
                      const PortOperation& operation) {
    CModemWizardApp first;
    if (args.file && !LoadModemVerbFile(first, *args.file, streams.err)) {
        return kExitUsage;
    }
    const std::vector<NamedPort> ports = PortsToRun(args, first);
    const PortResolver resolver = SystemPortResolver(FindDunmereIni);
    if (auto problem = FindClashingPorts(ports, resolver)) {
        return UsageError(streams.err, *problem);
    }
    if (auto problem = CheckSaveDir(args)) {
        return UsageError(streams.err, *problem);
    }
    FleetLines lines;
    auto prepared = PreparePorts(args, ports, lines, streams.err);
    if (!prepared) {
        return kExitUsage;
    }
    const ProgressDisplay display = DisplayFor(args, streams);
    const auto load = [&args](CModemWizardApp& app) {
        std::ostringstream ignored;
        return !args.file || LoadModemVerbFile(app, *args.file, ignored);
    };
    // A whole simulated run, so worked out only for the live display's bars and times.
    const auto expected = display == ProgressDisplay::kLive ? ExpectedRunLength(load, operation)
                                                            : std::chrono::milliseconds{0};
    FleetProgress progress(PortNames(ports), expected);
    const auto start = std::chrono::steady_clock::now();
    std::vector<PortOutcome> outcomes =
        RunFleet(*prepared, operation, progress, [&](FleetProgress& shown) {
            shown.Show(display, streams.err, [] { return TerminalWidth(STDERR_FILENO); });
        });
    const auto wallTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (const auto device = PortDevice(ports[i], resolver)) {
            outcomes[i].device = device->string();
        }
    }
    streams.err << FormatPortErrors(outcomes) << std::flush;
    streams.out << (args.json ? FormatFleetJson(outcomes, wallTime) : FormatPortBlocks(outcomes))
                << std::flush;
    return FleetExitStatus(outcomes);
}

}  // namespace

int RunModemVerbOnPorts(const ModemVerbArgs& args, CliStreams streams,
                        const PortOperation& operation) {
    if (RunsAsBefore(args)) {
        const auto afterwards = [&](CModemWizardApp& app) {
            return !operation.afterwards || operation.afterwards(app, NamedPort{}, streams.err);
        };
        return RunModemVerb(args, streams, operation.run, afterwards);
    }
    return RunOnSeveralPorts(args, streams, operation);
}

}  // namespace telvar::cli
