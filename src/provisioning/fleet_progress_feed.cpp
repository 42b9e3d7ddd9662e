/*
 * Gathers the progress of runs on several ports and shows it until all of them have ended. The
 * runs report through Started, Finished and the windows from WindowsFor, which change the shared
 * states under mutex_. A new caption or a finish also queues a copy of the port's state in
 * pendingPlain_ and wakes the display through changed_. Show blocks its caller until no port is
 * waiting or running, so every port needs its Finished call, and Started before it, since elapsed
 * times count from there.
 */
#include "provisioning/fleet_progress_feed.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <ostream>

namespace telvar::cli {

// Ties one port's windows to the fleet. The factory and its windows hold a reference to the fleet,
// which must therefore outlive them and stay where it is.
class FleetProgress::PortWindows : public ProgressWindowFactory {
public:
    PortWindows(FleetProgress& fleet, std::size_t port) : fleet_(fleet), port_(port) {}

    std::unique_ptr<ProgressWindow> Show() override {
        fleet_.SetCaption(port_, kAccessingModemCaption);
        return std::make_unique<Window>(fleet_, port_);
    }

private:
    // The bar follows the time against the expected length, not the steps.
    class Window : public ProgressWindow {
    public:
        Window(FleetProgress& fleet, std::size_t port) : fleet_(fleet), port_(port) {}
        void SetCaption(std::string_view caption) override { fleet_.SetCaption(port_, caption); }
        void SetRange(int) override {}
        void SetPosition(int position) override { position_ = position; }
        int Position() const override { return position_; }
        void CountLink(const LinkTiming& link) override { fleet_.CountLink(port_, link); }

    private:
        FleetProgress& fleet_;
        std::size_t port_;
        int position_ = 0;
    };

    FleetProgress& fleet_;
    std::size_t port_;
};

// states_, windows_, startedAt_ and finishedAt_ share one index, the port's place in ports, so two
// ports of the same name stay apart.
FleetProgress::FleetProgress(const std::vector<std::string>& ports,
                             std::chrono::milliseconds expected, LengthOverLink lengthOverLink)
    : startedAt_(ports.size()),
      finishedAt_(ports.size()),
      lengthOverLink_(std::move(lengthOverLink)) {
    for (std::size_t i = 0; i < ports.size(); ++i) {
        PortProgressState state;
        state.port = ports[i];
        state.expected = expected;
        states_.push_back(state);
        windows_.push_back(std::make_unique<PortWindows>(*this, i));
    }
}

FleetProgress::FleetProgress(const std::vector<std::string>& ports, const RunPlan& plan)
    : FleetProgress(ports, plan.Length(),
                    [plan](const LinkTiming& link) { return plan.LengthOver(link); }) {}

FleetProgress::~FleetProgress() = default;

ProgressWindowFactory& FleetProgress::WindowsFor(std::size_t port) {
    return *windows_.at(port);
}

void FleetProgress::Started(std::size_t port) {
    const std::lock_guard lock(mutex_);
    startedAt_[port] = SteadyClock::now();
    states_[port].phase = PortPhase::Running;
}

void FleetProgress::Finished(std::size_t port, bool succeeded) {
    {
        // The phase changes and the plain line is queued under one lock, so ShowPlain cannot see
        // the last port finished without also taking that port's line.
        const std::lock_guard lock(mutex_);
        const auto now = SteadyClock::now();
        finishedAt_[port] = now;
        states_[port].phase = succeeded ? PortPhase::Succeeded : PortPhase::Failed;
        pendingPlain_.push_back(SnapshotLocked(now)[port]);
    }
    changed_.notify_all();
}

void FleetProgress::CountLink(std::size_t port, const LinkTiming& link) {
    if (!lengthOverLink_) {
        return;
    }
    // Worked out before the lock is taken, so a slow estimate holds up no other port. No wake-up
    // follows: the new length shows in the next snapshot.
    const std::chrono::milliseconds length = lengthOverLink_(link);
    const std::lock_guard lock(mutex_);
    states_[port].expected = length;
}

void FleetProgress::SetCaption(std::size_t port, std::string_view caption) {
    {
        const std::lock_guard lock(mutex_);
        if (states_[port].caption == caption) {
            return;
        }
        states_[port].caption = std::string(caption);
        // The queued copy keeps the elapsed time at the change, however late it is printed. A
        // repeated caption has returned above and queues nothing.
        pendingPlain_.push_back(SnapshotLocked(SteadyClock::now())[port]);
    }
    changed_.notify_all();
}

std::vector<PortProgressState> FleetProgress::Snapshot() {
    const std::lock_guard lock(mutex_);
    return SnapshotLocked(SteadyClock::now());
}

// Call with mutex_ held. A running port's time is measured up to now, an ended one's up to its
// finish: started at 10 s and finished at 14 s, it shows 2500 ms at 12.5 s and 4000 ms in every
// snapshot after the finish.
std::vector<PortProgressState> FleetProgress::SnapshotLocked(SteadyClock::time_point now) const {
    std::vector<PortProgressState> states = states_;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].phase == PortPhase::Waiting) {
            continue;
        }
        const auto end = states[i].phase == PortPhase::Running ? now : finishedAt_[i];
        states[i].elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - startedAt_[i]);
    }
    return states;
}

// Call with mutex_ held. With no ports it is true at once, so Show does not wait.
bool FleetProgress::AllFinishedLocked() const {
    for (const PortProgressState& state : states_) {
        if (state.phase == PortPhase::Waiting || state.phase == PortPhase::Running) {
            return false;
        }
    }
    return true;
}

void FleetProgress::Show(ProgressDisplay display, std::ostream& err,
                         const std::function<int()>& width) {
    switch (display) {
        case ProgressDisplay::kLive:
            ShowLive(err, width);
            break;
        case ProgressDisplay::kPlain:
            ShowPlain(err);
            break;
        case ProgressDisplay::kNone: {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return AllFinishedLocked(); });
            break;
        }
    }
}

// Redraws at a fixed pace whatever the runs do, and once more when the last one ends.
void FleetProgress::ShowLive(std::ostream& err, const std::function<int()>& width) {
    std::vector<std::string> drawn;
    bool finished = false;
    while (!finished) {
        std::vector<PortProgressState> states;
        {
            std::unique_lock lock(mutex_);
            // A new caption wakes the wait but leaves its condition false, so it sleeps on to the
            // end of the interval; only the last finish cuts it short.
            changed_.wait_for(lock, kRedrawInterval, [this] { return AllFinishedLocked(); });
            finished = AllFinishedLocked();
            states = SnapshotLocked(SteadyClock::now());
            // The live display prints none of these, so they are dropped rather than left to pile
            // up during the run.
            pendingPlain_.clear();
        }
        // The width is asked for on each pass, so that a resized terminal is followed. Rendering
        // and writing happen without the lock and do not hold up the runs.
        std::vector<std::string> lines = RenderProgressLines(states, width());
        // Unchanged lines are not sent again, which keeps a slow terminal link quiet.
        if (lines != drawn) {
            err << RedrawBlock(lines, static_cast<int>(drawn.size())) << std::flush;
            drawn = std::move(lines);
        }
    }
}

void FleetProgress::ShowPlain(std::ostream& err) {
    bool finished = false;
    while (!finished) {
        std::vector<PortProgressState> changes;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !pendingPlain_.empty() || AllFinishedLocked(); });
            changes.swap(pendingPlain_);
            finished = AllFinishedLocked();
        }
        for (const PortProgressState& state : changes) {
            err << PlainPhaseLine(state);
        }
        err << std::flush;
    }
}

int TerminalWidth(int fd) {
    winsize size{};
    // The call fails when fd is no terminal, and a terminal may report 0 columns; both cases fall
    // back to 80.
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

}  // namespace telvar::cli
