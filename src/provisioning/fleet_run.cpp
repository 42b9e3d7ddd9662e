#include "provisioning/fleet_run.h"

#include <thread>

#include "provisioning/port_tries.h"

namespace telvar::cli {

std::vector<PortOutcome> RunFleet(std::vector<FleetPort>& ports, const PortOperation& operation,
                                  FleetProgress& progress,
                                  const std::function<void(FleetProgress&)>& show,
                                  const FleetTries& tries) {
    std::vector<PortOutcome> outcomes(ports.size());
    {
        std::vector<std::jthread> runs;
        runs.reserve(ports.size());
        for (std::size_t i = 0; i < ports.size(); ++i) {
            runs.emplace_back([&, i] {
                progress.Started(i);
                FleetPort& port = ports[i];
                PortRetries retries{
                    tries.retries,
                    {},
                    [&progress, i](std::string_view caption) { progress.SetCaption(i, caption); },
                    tries.stopping};
                if (tries.tryEnded) {
                    retries.tryEnded = [&tries, &port](const PortOutcome& outcome,
                                                       std::chrono::system_clock::time_point at) {
                        tries.tryEnded(port, outcome, at);
                    };
                }
                ProgressWindowFactory& windows =
                    port.windows != nullptr ? *port.windows : progress.WindowsFor(i);
                outcomes[i] = RunWithRetries(port.configuration, port.port, operation, port.line,
                                             windows, retries, port.console);
                outcomes[i].device = port.device;
                progress.Finished(i, outcomes[i].succeeded);
            });
        }
        show(progress);
    }
    return outcomes;
}

}  // namespace telvar::cli
