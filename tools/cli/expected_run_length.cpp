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

}  // namespace

std::chrono::milliseconds ExpectedRunLength(const std::function<bool(Configuration&)>& load,
                                            const PortOperation& operation) {
    Configuration configuration;
    if (load && !load(configuration)) {
        return std::chrono::milliseconds{0};
    }
    SimOptions options;
    options.kind = SimulatedKind(configuration.modemType);
    ModemSimulator modem(options);
    VirtualClock clock;
    SimulatedSerialPort port(modem, clock);
    std::ostringstream unused;  // a factory that does not print never writes to it
    ConsoleProgressWindowFactory windows(unused, false);
    NoMessages messages;
    const ModemSeams seams{[&port] { return std::make_unique<ForwardingPort>(port); }, clock,
                           windows, messages};
    if (operation.audit) {
        operation.audit(configuration, seams);
    } else if (operation.run(configuration, seams) && operation.check) {
        operation.check(configuration, seams);
    }
    return clock.Now();
}

}  // namespace telvar::cli
