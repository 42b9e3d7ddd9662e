#include "fleet_verb.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <sstream>

#include "config/tvs_reader.h"
#include "config/tvs_writer.h"
#include "console_progress_window.h"
#include "fleet_report.h"
#include "interrupt_watch.h"
#include "link/real_clock.h"
#include "provisioning/batch_record.h"
#include "provisioning/batch_report.h"
#include "provisioning/console_port_option.h"
#include "provisioning/fleet_run.h"
#include "provisioning/sha256.h"
#include "provisioning/terminal_text.h"
#include "sheet_ports.h"
#include "transcript_option.h"

namespace telvar::cli {
namespace {

// What every port's run needs and keeps while it lasts.
struct FleetLines {
    std::deque<RealClock> clocks;
    std::deque<TranscriptOption> transcripts;
};

// The ports a run is to write, and how each one's configuration is loaded.
struct PortPlan {
    std::vector<NamedPort> ports;
    std::function<bool(Configuration&, std::size_t port, std::ostream& err)> load;
};

// How a run ends on the console, chosen from the arguments alone.
enum class RunOutput {
    // One port shown as the wizard shows it: each message as it comes, the progress window's
    // captions and steps on standard error.
    kAsItGoes,
    // Every port's closing messages at the end, headed by its name when there are several.
    kBlocks,
    kJson,
};

// A plain run on one port keeps the form it has always had; a batch's options (a sheet, a
// report, retries, a check, a folder to save into) show it as a batch of one.
RunOutput OutputFor(const ModemVerbArgs& args) {
    if (args.json) {
        return RunOutput::kJson;
    }
    const bool batch = args.ports.size() > 1 || args.saveDir || args.check || args.sheet ||
                       args.report || args.resume || args.retries > 0;
    return batch ? RunOutput::kBlocks : RunOutput::kAsItGoes;
}

// The file's "Device" when no port was named.
std::vector<NamedPort> PortsToRun(const ModemVerbArgs& args, const Configuration& configuration) {
    if (!args.ports.empty()) {
        return args.ports;
    }
    const int index = configuration.com.device;
    return {{"COM" + std::to_string(index + 1), PortName{index, {}, std::nullopt}}};
}

std::optional<std::string> CheckSaveDir(const ModemVerbArgs& args) {
    std::error_code ignored;
    if (args.saveDir && !std::filesystem::is_directory(*args.saveDir, ignored)) {
        return *args.saveDir + ": no such folder";
    }
    return std::nullopt;
}

// Every port of the sheet with its row's configuration; nothing when the sheet has problems.
std::optional<PortPlan> PlanFromSheet(const ModemVerbArgs& args, const PortResolver& resolver,
                                      std::ostream& err) {
    auto sheet = std::make_shared<CheckedSheet>();
    if (auto checked = LoadCheckedSheet(*args.sheet, args.file, resolver, err)) {
        *sheet = std::move(*checked);
    } else {
        return std::nullopt;
    }
    return PortPlan{sheet->ports,
                    [sheet](Configuration& configuration, std::size_t port, std::ostream&) {
                        configuration = OpenedConfiguration(sheet->sheet.rows[port].configuration);
                        return true;
                    }};
}

// The ports named, every one with the file's configuration; nothing when they cannot be run.
std::optional<PortPlan> PlanFromPorts(const ModemVerbArgs& args, const PortResolver& resolver,
                                      CliStreams streams) {
    Configuration first;
    if (args.file && !LoadModemVerbFile(first, *args.file, streams.err)) {
        return std::nullopt;
    }
    std::vector<NamedPort> ports = PortsToRun(args, first);
    if (auto problem = FindClashingPorts(ports, resolver)) {
        UsageError(streams, *problem);
        return std::nullopt;
    }
    // Every port takes the configuration loaded (and checked) once, as the file then stood.
    return PortPlan{std::move(ports),
                    [first](Configuration& configuration, std::size_t, std::ostream&) {
                        configuration = first;
                        return true;
                    }};
}

// Each port's own configuration, loaded with its configuration, and what it is known by.
std::optional<std::vector<FleetPort>> LoadPorts(const PortPlan& plan, const PortResolver& resolver,
                                                FleetLines& lines, std::ostream& err) {
    std::vector<FleetPort> loaded;
    for (std::size_t i = 0; i < plan.ports.size(); ++i) {
        const NamedPort& port = plan.ports[i];
        Configuration configuration;
        if (!plan.load(configuration, i, err)) {
            return std::nullopt;
        }
        // What "show" prints for the port, before the port itself is written into it.
        std::string digest = Sha256Hex(SerializeConfiguration(configuration));
        if (port.option.comIndex) {
            configuration.com.device = *port.option.comIndex;
        }
        std::optional<std::string> device;
        if (const auto path = PortDevice(port, resolver)) {
            device = path->string();
        }
        RealClock& clock = lines.clocks.emplace_back();
        loaded.push_back({port, std::move(configuration),
                          PortLine{{}, clock, {}, device, OnDeviceServer(port, resolver)},
                          std::move(digest), device});
    }
    return loaded;
}

// --resume: leaves out the ports the report shows done by the same verb with the same
// configuration, saying so on err. False when the report cannot be gone by.
bool LeaveOutDone(const std::string& report, const PortOperation& operation,
                  const PortResolver& resolver, std::vector<FleetPort>& ports, std::ostream& err) {
    const ReportReading reading = ReadReport(report);
    if (reading.problem) {
        err << "telvar-cli: " << *reading.problem << "\n";
        return false;
    }
    if (!reading.exists) {
        err << "telvar-cli: " << report << " does not exist yet; no port is left out\n";
        return true;
    }
    const auto latest = LatestTries(
        reading.tries, [&resolver](std::string_view port) { return PortIdentity(port, resolver); });
    std::vector<FleetPort> kept;
    for (FleetPort& port : ports) {
        const auto why = WhyLeftOut(latest, port.port, port.digest, VerbName(operation),
                                    StrictCheck(operation), resolver);
        const auto moved =
            why ? DeviceChangedSince(latest, port.port, port.device, resolver) : std::nullopt;
        if (moved) {
            err << "telvar-cli: " << port.port.name << " not left out: " << *moved << " in "
                << report << "\n";
            kept.push_back(std::move(port));
        } else if (why) {
            err << "telvar-cli: " << port.port.name << " left out: " << *why << " in " << report
                << "\n";
        } else {
            kept.push_back(std::move(port));
        }
    }
    ports = std::move(kept);
    return true;
}

// Gives every port its line, recording into its own transcript when one was asked for.
bool OpenLines(const ModemVerbArgs& args, const PortOperation& operation,
               const PortResolver& resolver, bool several, std::vector<FleetPort>& ports,
               FleetLines& lines, std::ostream& err) {
    for (FleetPort& port : ports) {
        TranscriptOption& transcript = lines.transcripts.emplace_back();
        if (args.transcript) {
            const std::string path =
                several ? PortTranscriptPath(*args.transcript, PortFileName(port.port))
                        : *args.transcript;
            if (const auto problem = transcript.Open(path)) {
                err << "telvar-cli: " << *problem << "\n";
                return false;
            }
            for (const std::string& line :
                 TranscriptHeading(std::chrono::system_clock::now(), VerbName(operation),
                                   NameWithDevice(port.port.name, port.device),
                                   FirstLineSettings(operation, port.configuration))) {
                transcript.Note(line);
            }
            port.line.note = [&transcript](std::string_view note) { transcript.Note(note); };
        }
        port.line.makePort =
            transcript.Wrap(ConsolePortFactory(port.port.option, resolver), port.line.clock);
    }
    return true;
}

ProgressDisplay DisplayFor(const ModemVerbArgs& args, const CliStreams& streams) {
    if (args.quiet) {
        return ProgressDisplay::kNone;
    }
    const bool terminal = &streams.err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
    return terminal ? ProgressDisplay::kLive : ProgressDisplay::kPlain;
}

std::vector<std::string> PortNames(const std::vector<FleetPort>& ports) {
    std::vector<std::string> names;
    for (const FleetPort& port : ports) {
        names.push_back(port.port.name);
    }
    return names;
}

// Appends every try of every port to the report as it ends; a row that cannot be written is
// said on err, once the run has ended.
class ReportWriter {
public:
    ReportWriter(std::unique_ptr<ReportFile> file, std::string_view verb)
        : file_(std::move(file)), verb_(verb) {}

    FleetTries Tries(int retries) {
        FleetTries tries{retries, {}};
        if (file_) {
            tries.tryEnded = [this](const FleetPort& port, const PortOutcome& outcome,
                                    std::chrono::system_clock::time_point started) {
                if (auto problem = file_->Append(ReportRowOf(port, outcome, started, verb_))) {
                    const std::lock_guard lock(mutex_);
                    problems_.push_back(std::move(*problem));
                }
            };
        }
        return tries;
    }
    bool Failed(std::ostream& err) const {
        for (const std::string& problem : problems_) {
            err << "telvar-cli: " << problem << "\n";
        }
        return !problems_.empty();
    }

private:
    std::unique_ptr<ReportFile> file_;
    std::string_view verb_;
    std::mutex mutex_;
    std::vector<std::string> problems_;
};

std::unique_ptr<ReportFile> OpenReport(const ModemVerbArgs& args, bool& ok, std::ostream& err) {
    ok = true;
    if (!args.report) {
        return nullptr;
    }
    std::string problem;
    std::unique_ptr<ReportFile> report = ReportFile::Open(*args.report, problem);
    if (!report) {
        err << "telvar-cli: " << problem << "\n";
        ok = false;
    }
    return report;
}

// How many ports the run was given, and how many of them --resume left out.
struct RunSize {
    std::size_t given = 0;
    std::size_t leftOut = 0;
};

// What the ports kept for the end of the run: what they had to say on standard error, then their
// closing messages and, when the run was given several ports, the line that sums it up. A port
// shown as it went has said everything already.
void WriteClosing(RunOutput output, const PortOperation& operation,
                  std::span<const PortOutcome> outcomes, RunSize size,
                  std::chrono::milliseconds wallTime, CliStreams streams) {
    if (output == RunOutput::kAsItGoes) {
        return;
    }
    const bool several = size.given > 1;
    streams.err << ShownOn(streams.err, FormatPortErrors(outcomes, several)) << std::flush;
    if (output == RunOutput::kJson) {
        streams.out << FormatFleetJson(outcomes, wallTime) << std::flush;
        return;
    }
    streams.out << ShownOn(streams.out, FormatPortBlocks(outcomes, several));
    if (several) {
        streams.out << "\n" << FormatRunSummary(outcomes, size.leftOut, DoneWord(operation));
    }
    streams.out << std::flush;
}

int RunPorts(const ModemVerbArgs& args, CliStreams streams, const PortOperation& operation,
             std::vector<FleetPort>& ports, RunSize size, ReportWriter& report) {
    const RunOutput output = OutputFor(args);
    ConsoleProgressWindowFactory consoleWindows(streams.err, !args.quiet);
    if (output == RunOutput::kAsItGoes) {
        ports.front().console = {&streams.out, &streams.err};
        ports.front().windows = &consoleWindows;
    }
    const ProgressDisplay display =
        output == RunOutput::kAsItGoes ? ProgressDisplay::kNone : DisplayFor(args, streams);
    // The live display's bars and times, and what an interrupt says of the time left.
    const bool timed = display == ProgressDisplay::kLive || streams.interrupts != nullptr;
    const RunPlan plan = timed ? PlanOf(operation, ports.front().configuration) : RunPlan{};
    const auto expected = plan.Length();
    FleetProgress progress(PortNames(ports), plan);
    const auto start = std::chrono::steady_clock::now();
    FleetTries tries = report.Tries(args.retries);
    if (InterruptWatch* interrupts = streams.interrupts) {
        tries.stopping = [interrupts] { return interrupts->Received() != 0; };
        interrupts->TimeLeftBy([start, expected] {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            return std::max(expected - spent, std::chrono::milliseconds{1000});
        });
    }
    std::vector<PortOutcome> outcomes = RunFleet(
        ports, operation, progress,
        [&](FleetProgress& shown) {
            shown.Show(display, streams.err, [] { return TerminalWidth(STDERR_FILENO); });
        },
        tries);
    if (streams.interrupts != nullptr) {
        streams.interrupts->TimeLeftBy({});
    }
    const auto wallTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    WriteClosing(output, operation, outcomes, size, wallTime, streams);
    const bool reportFailed = report.Failed(streams.err);
    return reportFailed ? kExitFailed : FleetExitStatus(outcomes);
}

}  // namespace

int RunModemVerbOnPorts(const ModemVerbArgs& args, CliStreams streams,
                        const PortOperation& operation) {
    const PortResolver resolver = MachinePortResolver();
    std::error_code ignored;
    if (args.sheet && args.file && !std::filesystem::is_regular_file(*args.file, ignored)) {
        streams.err << "telvar-cli: " << *args.file << ": no such file\n";
        return kExitUsage;
    }
    const std::optional<PortPlan> plan = args.sheet ? PlanFromSheet(args, resolver, streams.err)
                                                    : PlanFromPorts(args, resolver, streams);
    if (!plan) {
        return kExitUsage;
    }
    if (auto problem = CheckSaveDir(args)) {
        return UsageError(streams, *problem);
    }
    FleetLines lines;
    std::optional<std::vector<FleetPort>> ports = LoadPorts(*plan, resolver, lines, streams.err);
    if (!ports ||
        (args.resume && !LeaveOutDone(*args.resume, operation, resolver, *ports, streams.err))) {
        return kExitUsage;
    }
    if (ports->empty()) {
        streams.err << "telvar-cli: every port was left out; nothing to " << VerbName(operation)
                    << "\n";
        return kExitOk;
    }
    bool reportOpened = true;
    ReportWriter report(OpenReport(args, reportOpened, streams.err), VerbName(operation));
    // Named after their ports as soon as the run could have several, whatever was left out.
    const bool several = plan->ports.size() > 1;
    if (!reportOpened ||
        !OpenLines(args, operation, resolver, several, *ports, lines, streams.err)) {
        return kExitUsage;
    }
    const RunSize size{plan->ports.size(), plan->ports.size() - ports->size()};
    const int status = RunPorts(args, streams, operation, *ports, size, report);
    bool transcriptsWritten = true;
    for (TranscriptOption& transcript : lines.transcripts) {
        if (const auto problem = transcript.Finish()) {
            streams.err << "telvar-cli: " << *problem << "\n";
            transcriptsWritten = false;
        }
    }
    return transcriptsWritten ? status : kExitFailed;
}

}  // namespace telvar::cli
