#include "expected_run_length.h"

#include "link/virtual_clock.h"
#include "pages/read_config.h"
#include "serial/forwarding_port.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar::cli {
namespace {

class NoWindows : public ProgressWindowFactory {
public:
    std::unique_ptr<ProgressWindow> Show() override { return std::make_unique<NoWindow>(); }

private:
    class NoWindow : public ProgressWindow {
    public:
        void SetCaption(std::string_view) override {}
        void SetRange(int) override {}
        void SetPosition(int position) override { position_ = position; }
        int Position() const override { return position_; }

    private:
        int position_ = 0;
    };
};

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

std::chrono::milliseconds ExpectedRunLength(const std::function<bool(CModemWizardApp&)>& load,
                                            const PortOperation& operation) {
    CModemWizardApp app;
    if (load && !load(app)) {
        return std::chrono::milliseconds{0};
    }
    SimOptions options;
    options.kind = SimulatedKind(app.ModemType());
    ModemSimulator modem(options);
    VirtualClock clock;
    SimulatedSerialPort port(modem, clock);
    NoWindows windows;
    NoMessages messages;
    const ModemSeams seams{[&port] { return std::make_unique<ForwardingPort>(port); }, clock,
                           windows, messages};
    if (operation.run(app, seams) && operation.check) {
        operation.check(app, seams);
    }
    return clock.Now();
}

}  // namespace telvar::cli
