#include "fleet_run.h"

#include <thread>

namespace telvar::cli {

std::vector<PortOutcome> RunFleet(std::vector<FleetPort>& ports, const PortOperation& operation,
                                  FleetProgress& progress,
                                  const std::function<void(FleetProgress&)>& show) {
    std::vector<PortOutcome> outcomes(ports.size());
    {
        std::vector<std::jthread> runs;
        runs.reserve(ports.size());
        for (std::size_t i = 0; i < ports.size(); ++i) {
            runs.emplace_back([&, i] {
                progress.Started(i);
                FleetPort& port = ports[i];
                outcomes[i] =
                    RunOnPort(*port.app, port.port, operation, port.line, progress.WindowsFor(i));
                progress.Finished(i, outcomes[i].succeeded);
            });
        }
        show(progress);
    }
    return outcomes;
}

}  // namespace telvar::cli
