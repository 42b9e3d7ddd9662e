#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/progress_window.h"
#include "provisioning/fleet_progress_view.h"
#include "provisioning/run_plan.h"

namespace telvar::cli {

// How the ports' progress reaches standard error.
enum class ProgressDisplay {
    kNone,   // --quiet
    kPlain,  // a line per phase per port, for a log or a pipe
    kLive,   // one line per port, redrawn in place on a terminal
};

// The progress of runs on several ports at once. Each port's run shows its windows through
// WindowsFor and reports its start and end; the main thread shows the whole picture with Show
// until every run has ended. Everything the runs report goes through one mutex, and the runs
// never wait for the display to write.
class FleetProgress {
public:
    using SteadyClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kRedrawInterval{100};

    // The expected length of a run over a link that is not a local line, worked out once the
    // link is known.
    using LengthOverLink = std::function<std::chrono::milliseconds(const LinkTiming&)>;

    FleetProgress(const std::vector<std::string>& ports, std::chrono::milliseconds expected,
                  LengthOverLink lengthOverLink = {});
    // Each port's run is expected to last what the plan takes, over its link once known.
    FleetProgress(const std::vector<std::string>& ports, const RunPlan& plan);
    ~FleetProgress();

    ProgressWindowFactory& WindowsFor(std::size_t port);
    void Started(std::size_t port);
    void Finished(std::size_t port, bool succeeded);

    // Returns when every port has finished. width is asked before each redraw of a live display.
    void Show(ProgressDisplay display, std::ostream& err, const std::function<int()>& width);

    // The states as they are now, each with its time since its start.
    std::vector<PortProgressState> Snapshot();
    void SetCaption(std::size_t port, std::string_view caption);
    // The port's run goes over link: its time left counts it from now on.
    void CountLink(std::size_t port, const LinkTiming& link);

private:
    class PortWindows;

    std::vector<PortProgressState> SnapshotLocked(SteadyClock::time_point now) const;
    bool AllFinishedLocked() const;
    void ShowLive(std::ostream& err, const std::function<int()>& width);
    void ShowPlain(std::ostream& err);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<PortProgressState> states_;
    std::vector<SteadyClock::time_point> startedAt_;
    std::vector<SteadyClock::time_point> finishedAt_;
    std::vector<PortProgressState> pendingPlain_;
    std::vector<std::unique_ptr<PortWindows>> windows_;
    LengthOverLink lengthOverLink_;
};

// The width of the terminal on fd, 80 when it cannot be told.
int TerminalWidth(int fd);

}  // namespace telvar::cli
