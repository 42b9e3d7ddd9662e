#include "expected_run_length.h"

#include <sstream>

#include "console_progress_window.h"
#include "link/virtual_clock.h"
#include "pages/read_config.h"
#include "serial/forwarding_port.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar::cli {
namespace {

class NoMessages : public UserMessages {
public:
    void ShowMessage(std::string_view, MessageIcon) override {}
    bool AskYesNo(std::string_view) override { return false; }
};

ModemKind SimulatedKind(int modemType) {
    switch (modemType) {
        case kTelvar2:
            return ModemKind::kTelvar2;
        case kTelvar3:
            return ModemKind::kTelvar3;
        default:
            return ModemKind::kTelvar1;
    }
}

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

std::chrono::milliseconds ExpectedRunLength(const std::function<bool(CModemWizardApp&)>& load,
                                            const PortOperation& operation,
                                            const LinkTiming& link) {
    CModemWizardApp app;
    if (load && !load(app)) {
        return std::chrono::milliseconds{0};
    }
    SimOptions options;
    options.kind = SimulatedKind(app.ModemType());
    ModemSimulator modem(options);
    VirtualClock clock;
    SimulatedSerialPort port(modem, clock);
    std::ostringstream unused;  // a factory that does not print never writes to it
    ConsoleProgressWindowFactory windows(unused, false);
    NoMessages messages;
    const ModemSeams seams{[&port, link] { return std::make_unique<LinkedSimulation>(port, link); },
                           clock, windows, messages};
    if (operation.audit) {
        operation.audit(app, seams);
    } else if (operation.run(app, seams) && operation.check) {
        operation.check(app, seams);
    }
    return clock.Now();
}

}  // namespace telvar::cli
