#include "provisioning/station/station_run.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

#include "link/real_clock.h"
#include "provisioning/console_port_option.h"
#include "provisioning/port_operation.h"
#include "provisioning/station/bench_port.h"
#include "provisioning/station/folder_watch.h"
#include "provisioning/station/presence_probe.h"
#include "provisioning/station/station_modem.h"
#include "provisioning/station/station_rows.h"

namespace telvar::cli {
namespace {

using Steady = std::chrono::steady_clock;
using Wall = std::chrono::system_clock;

// How often the bench's lines are drawn again while a write counts down.
constexpr std::chrono::milliseconds kRedraw{250};

// What the station's other threads tell its loop.
struct ModemEnded {
    std::size_t port;
    std::size_t row;
    ModemResult result;
};
struct PresenceSeen {
    std::size_t port;
    bool present;
};
using Message = std::variant<ModemEnded, PresenceSeen>;

// Messages to the loop, which a pipe wakes from its poll.
class Mailbox {
public:
    Mailbox() {
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
            pipe_[0] = pipe_[1] = -1;
        }
    }
    ~Mailbox() {
        for (const int fd : pipe_) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    bool Usable() const { return pipe_[0] >= 0; }
    int Descriptor() const { return pipe_[0]; }
    void Post(Message message) {
        {
            const std::lock_guard lock(mutex_);
            messages_.push_back(std::move(message));
        }
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write(pipe_[1], &byte, 1);
    }
    std::deque<Message> Take() {
        char drained[64];
        while (::read(pipe_[0], drained, sizeof drained) > 0) {
        }
        const std::lock_guard lock(mutex_);
        return std::exchange(messages_, {});
    }

private:
    int pipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::deque<Message> messages_;
};

// A bench port: its state, the names a row's Port cell may give it, the port it is opened on,
// and, for a fixed cable, the lock its look for a modem and the modem's run share.
struct Bench {
    BenchPort state;
    std::vector<std::string> names;
    BenchModem modem;
    std::optional<std::size_t> row = {};
    bool running = false;
    bool leftWhileRunning = false;
    std::shared_ptr<std::mutex> cable = {};
};

// Looks at a fixed cable until stopped, telling the loop when a modem comes or goes; skips its
// look while the cable's modem is being written.
void WatchCable(std::stop_token stop, std::size_t index, NamedPort port, PortResolver resolver,
                COXSerialCommConfig settings, std::shared_ptr<std::mutex> cable, Mailbox& mailbox) {
    RealClock clock;
    const SerialPortFactory makePort = ConsolePortFactory(port.option, resolver);
    bool present = false;
    std::mutex sleeping;
    std::condition_variable_any wake;
    auto probed = Steady::now() - kProbeInterval;
    while (!stop.stop_requested()) {
        std::chrono::milliseconds interval = kProbeInterval;
        if (std::unique_lock lock(*cable, std::try_to_lock); lock) {
            const bool probeDue = Steady::now() - probed >= kProbeInterval;
            const Presence seen = LookForModem(makePort, settings, clock, probeDue);
            if (seen.probed) {
                probed = Steady::now();
            }
            if (seen.reportsLines) {
                interval = kDataSetReadyInterval;
            }
            if (seen.present != present) {
                present = seen.present;
                mailbox.Post(PresenceSeen{index, present});
            }
        }
        std::unique_lock lock(sleeping);
        wake.wait_for(lock, stop, interval, [] { return false; });
    }
}

class Station {
public:
    Station(const StationSetup& setup, const StationOutput& output)
        : setup_(setup), output_(output), queue_(QueueRows(setup), setup.done) {}

    StationSummary Run();

private:
    static std::vector<StationRow> QueueRows(const StationSetup& setup) {
        std::vector<StationRow> rows;
        for (const StationSheetRow& row : setup.rows) {
            rows.push_back({row.line, row.port, row.digest});
        }
        return rows;
    }

    void AddFixedPorts();
    bool Ended() const;
    void Poll(FolderWatch* watch);
    void OnFolderChange(const FolderChange& change);
    void OnMessage(Message& message);
    void Arrive(std::size_t port, std::string device);
    void Leave(std::size_t port);
    void Start(std::size_t port);
    void OfferRows();
    void Finish(ModemEnded& ended);
    void Tell(const StationEvent& event) {
        if (output_.event) {
            output_.event(event);
        }
        changed_ = true;
    }
    void Show();
    bool Stopping() const { return output_.stopping && output_.stopping(); }
    bool MayStart() const { return !Stopping() && (!setup_.once || started_ < *setup_.once); }

    const StationSetup& setup_;
    const StationOutput& output_;
    RowQueue queue_;
    std::deque<Bench> ports_;
    std::map<std::string, std::size_t> watched_;  // a watched folder's names and their ports
    Mailbox mailbox_;
    std::vector<std::jthread> cables_;
    std::vector<std::jthread> runs_;
    std::size_t running_ = 0;
    std::size_t started_ = 0;
    std::size_t gone_ = 0;  // modems that were written and have left
    StationSummary summary_;
    bool changed_ = true;
    Steady::time_point shown_{};
};

void Station::AddFixedPorts() {
    const COXSerialCommConfig settings =
        FirstLineSettings(WriteVerb{true, setup_.strict}, setup_.rows.front().configuration);
    for (const NamedPort& port : setup_.bench.fixed) {
        const std::size_t index = ports_.size();
        std::optional<std::string> device;
        if (const auto path = PortDevice(port, setup_.resolver)) {
            device = path->string();
        }
        auto cable = std::make_shared<std::mutex>();
        // A row may name the cable as given or by the device it stands for (COM2, /dev/ttyS1).
        std::vector<std::string> names = {port.name};
        if (device && *device != port.name) {
            names.push_back(*device);
        }
        ports_.push_back({BenchPort(port.name),
                          std::move(names),
                          {port, port.name, device},
                          {},
                          false,
                          false,
                          cable});
        cables_.emplace_back(WatchCable, index, port, setup_.resolver, settings, cable,
                             std::ref(mailbox_));
    }
}

bool Station::Ended() const {
    if (running_ > 0) {
        return false;
    }
    if (Stopping() || (setup_.once && gone_ >= *setup_.once)) {
        return true;
    }
    return queue_.LeftCount() == 0;
}

void Station::Arrive(std::size_t port, std::string device) {
    Bench& bench = ports_[port];
    if (bench.running) {
        return;
    }
    Tell(bench.state.Arrived(std::move(device), Wall::now()));
    Start(port);
}

void Station::Start(std::size_t port) {
    Bench& bench = ports_[port];
    if (!MayStart()) {
        return;
    }
    const std::optional<std::size_t> row = queue_.Take(bench.names);
    if (!row) {
        bench.state.NothingToDo();
        changed_ = true;
        return;
    }
    const StationSheetRow& sheetRow = setup_.rows[*row];
    const Configuration& configuration = sheetRow.configuration;
    bench.row = row;
    bench.running = true;
    bench.leftWhileRunning = false;
    ++running_;
    ++started_;
    const auto expected = PlanOf(WriteVerb{true, setup_.strict}, configuration).Length();
    Tell(bench.state.Started(
        sheetRow.line,
        StationName(configuration.description, configuration.selfDial.idMessage, sheetRow.line),
        expected, Steady::now(), Wall::now()));
    runs_.emplace_back([this, port, row = *row, modem = bench.modem, cable = bench.cable] {
        std::unique_lock<std::mutex> lock;
        if (cable) {
            lock = std::unique_lock(*cable);
        }
        ModemResult result = ProvisionModem(setup_.rows[row], modem, setup_);
        mailbox_.Post(ModemEnded{port, row, std::move(result)});
    });
}

// A row that came back may go to a modem that arrived when none was left for it.
void Station::OfferRows() {
    for (std::size_t port = 0; port < ports_.size(); ++port) {
        if (ports_[port].state.Phase() == BenchPhase::kNoRow) {
            Start(port);
        }
    }
}

void Station::Leave(std::size_t port) {
    Bench& bench = ports_[port];
    if (bench.running) {
        bench.leftWhileRunning = true;  // the run fails on its own and says why
        return;
    }
    const BenchPhase phase = bench.state.Phase();
    if (phase == BenchPhase::kChecked || phase == BenchPhase::kFailed) {
        ++gone_;
    }
    if (auto event = bench.state.Left(Wall::now())) {
        Tell(*event);
    }
}

void Station::Finish(ModemEnded& ended) {
    Bench& bench = ports_[ended.port];
    bench.running = false;
    bench.row.reset();
    --running_;
    ModemResult& result = ended.result;
    for (const std::string& notice : result.notices) {
        if (output_.notice) {
            output_.notice(notice);
        }
    }
    summary_.reportFailed = summary_.reportFailed || result.reportFailed;
    if (result.passed) {
        queue_.Done(ended.row);
        ++summary_.passed;
    } else {
        queue_.Release(ended.row);
        ++summary_.failed;
    }
    Tell(bench.state.Ended(result.passed, result.outcome, result.reason, result.modem,
                           result.labelFile, Wall::now()));
    if (bench.leftWhileRunning) {
        Leave(ended.port);
    }
    if (!result.passed) {
        OfferRows();
    }
}

void Station::OnMessage(Message& message) {
    if (auto* ended = std::get_if<ModemEnded>(&message)) {
        Finish(*ended);
        return;
    }
    const PresenceSeen& seen = std::get<PresenceSeen>(message);
    if (seen.present) {
        Arrive(seen.port,
               ports_[seen.port].modem.device.value_or(ports_[seen.port].modem.port.name));
    } else {
        Leave(seen.port);
    }
}

void Station::OnFolderChange(const FolderChange& change) {
    const std::filesystem::path path = *setup_.bench.watch / change.name;
    auto found = watched_.find(change.name);
    if (!change.appeared) {
        if (found != watched_.end()) {
            Leave(found->second);
        }
        return;
    }
    std::error_code error;
    const std::filesystem::path device = std::filesystem::canonical(path, error);
    const std::string deviceName = error ? path.string() : device.string();
    if (found == watched_.end()) {
        const ParsedPortName parsed = ParsePortName(path.string());
        if (!parsed.name) {
            return;
        }
        found = watched_.emplace(change.name, ports_.size()).first;
        ports_.push_back({BenchPort(change.name),
                          {change.name, path.string()},
                          {{path.string(), *parsed.name}, change.name, deviceName}});
    } else {
        ports_[found->second].modem.device = deviceName;
    }
    Arrive(found->second, deviceName);
}

void Station::Show() {
    const auto now = Steady::now();
    bool writing = false;
    for (const Bench& bench : ports_) {
        writing = writing || bench.state.Phase() == BenchPhase::kWriting;
    }
    if (!output_.show || !(changed_ || (writing && now - shown_ >= kRedraw))) {
        return;
    }
    std::vector<std::string> lines;
    for (const Bench& bench : ports_) {
        lines.push_back(bench.state.StatusLine(now));
    }
    if (ports_.empty() && setup_.bench.watch) {
        lines.push_back(setup_.bench.watch->string() + ": waiting for a modem");
    }
    lines.push_back(BatchLine(queue_.DoneCount(), queue_.LeftCount(), summary_.failed));
    output_.show(lines);
    changed_ = false;
    shown_ = now;
}

void Station::Poll(FolderWatch* watch) {
    pollfd fds[2] = {{mailbox_.Descriptor(), POLLIN, 0}, {-1, POLLIN, 0}};
    std::chrono::milliseconds limit = kRedraw;
    if (watch != nullptr) {
        fds[1].fd = watch->Descriptor();
        limit = std::min(limit, watch->PollLimit().value_or(limit));
    }
    ::poll(fds, fds[1].fd >= 0 ? 2 : 1, static_cast<int>(limit.count()));
    for (Message& message : mailbox_.Take()) {
        OnMessage(message);
    }
    if (watch != nullptr && (fds[1].revents != 0 || watch->Descriptor() < 0)) {
        for (const FolderChange& change : watch->Changes()) {
            OnFolderChange(change);
        }
    }
}

StationSummary Station::Run() {
    if (!mailbox_.Usable()) {
        summary_.problem = "cannot start the station (no pipe for its threads)";
        return summary_;
    }
    std::optional<FolderWatch> watch;
    if (setup_.bench.watch) {
        watch.emplace(*setup_.bench.watch, setup_.bench.glob);
        if (watch->Problem()) {
            summary_.problem = *watch->Problem();
            return summary_;
        }
    }
    AddFixedPorts();
    if (watch) {
        for (const FolderChange& change : watch->Changes()) {
            OnFolderChange(change);
        }
    }
    while (!Ended()) {
        Show();
        Poll(watch ? &*watch : nullptr);
    }
    changed_ = true;
    Show();
    summary_.everyRowDone = queue_.LeftCount() == 0;
    cables_.clear();  // each stops and is joined
    runs_.clear();
    return summary_;
}

}  // namespace

StationSummary RunStation(const StationSetup& setup, const StationOutput& output) {
    if (setup.rows.empty()) {
        return {.problem = "the sheet has no rows"};
    }
    Station station(setup, output);
    return station.Run();
}

}  // namespace telvar::cli
