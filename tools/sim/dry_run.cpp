/*
 * Runs an operation against a simulated modem and reads the time it waited off a virtual clock.
 * The modem, clock, port and unseen displays are locals made anew for each call, so one run's
 * state does not reach the next.
 */
#include "sim/dry_run.h"

#include "link/unseen_messages.h"
#include "link/unseen_progress.h"
#include "link/virtual_clock.h"
#include "serial/forwarding_port.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar {
namespace {

// The simulated modem as if reached over the link, so that the exchange waits for it as it will.
class LinkedSimulation : public ForwardingPort {
public:
    LinkedSimulation(SerialPort& port, const LinkTiming& link)
        : ForwardingPort(port), link_(link) {}
    LinkTiming Link() const override { return link_; }

private:
    LinkTiming link_;
};

}  // namespace

std::chrono::milliseconds DryRunLength(
    const Configuration& configuration,
    const std::function<void(const Configuration&, const ModemSeams&)>& operation,
    const LinkTiming& link) {
    SimOptions options;
    options.kind = SimulatedKind(configuration.modemType);
    ModemSimulator modem(options);
    VirtualClock clock;
    SimulatedSerialPort port(modem, clock);
    UnseenProgress windows;
    UnseenMessages messages;
    // Each call wraps the same port anew, so a connection opened again meets the modem as the last
    // one left it. The factory holds port by reference and must not outlive this function.
    const ModemSeams seams{[&port, link] { return std::make_unique<LinkedSimulation>(port, link); },
                           clock, windows, messages};
    operation(configuration, seams);
    return clock.Now();
}

}  // namespace telvar
