#pragma once

#include <memory>

#include "gui/runner/frame_locking_runner.h"
#include "gui/wizard_services.h"

namespace telvar::gui {

class WizardFrame;

// The wizard as the program runs it: the frame captioned "Modem Wizard" with the six page views
// in wizard order, and help routed through the application's help operation. The pages' modem
// operations keep the frame busy while they run.
class ModemWizard {
public:
    explicit ModemWizard(WizardServices services);
    ~ModemWizard();
    ModemWizard(const ModemWizard&) = delete;
    ModemWizard& operator=(const ModemWizard&) = delete;

    WizardFrame& Frame() { return *frame_; }
    // The services the pages use: those given, with the operations locking the frame.
    WizardServices& Services() { return services_; }

private:
    std::unique_ptr<WizardFrame> frame_;
    FrameLockingRunner operations_;
    WizardServices services_;
};

}  // namespace telvar::gui
