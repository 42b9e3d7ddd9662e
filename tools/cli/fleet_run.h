#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/modem_wizard_app.h"
#include "fleet_progress_feed.h"
#include "port_run.h"

namespace telvar::cli {

// One port of a run on several: the port, its own application object (loaded from the same
// file as the others) and its own line.
struct FleetPort {
    NamedPort port;
    std::unique_ptr<CModemWizardApp> app;
    PortLine line;
};

// Runs the operation on every port at once, each on its own thread, while this thread shows
// the progress; returns when all have ended, with the outcomes in the order of the ports.
std::vector<PortOutcome> RunFleet(std::vector<FleetPort>& ports, const PortOperation& operation,
                                  FleetProgress& progress,
                                  const std::function<void(FleetProgress&)>& show);

}  // namespace telvar::cli
