#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/configuration.h"
#include "provisioning/fleet_progress_feed.h"
#include "provisioning/port_run.h"

namespace telvar::cli {

// One port of a run: the port, its own configuration (what the run learns goes into it) and its
// own line, the digest of that configuration and the device the port stands for. A port may show
// its run straight on the console, in its own progress windows; else its messages are kept and
// its progress joins the run's display.
struct FleetPort {
    NamedPort port;
    Configuration configuration;
    PortLine line;
    std::string digest = {};
    std::optional<std::string> device = {};
    PortConsole console = {};
    ProgressWindowFactory* windows = nullptr;
};

// How the ports of a run are tried: how many more times a port that failed for a cause another
// try may cure, and who hears of every try of every port as it ends (from that port's thread).
struct FleetTries {
    int retries = 0;
    std::function<void(const FleetPort&, const PortOutcome&,
                       std::chrono::system_clock::time_point started)>
        tryEnded = {};
    std::function<bool()> stopping = {};
};

// Runs the operation on every port at once (a single port is a run of one), each on its own
// thread, while this thread shows the progress; returns when all have ended, with the outcomes
// in the order of the ports.
std::vector<PortOutcome> RunFleet(std::vector<FleetPort>& ports, const PortOperation& operation,
                                  FleetProgress& progress,
                                  const std::function<void(FleetProgress&)>& show,
                                  const FleetTries& tries = {});

}  // namespace telvar::cli
