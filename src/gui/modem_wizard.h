#pragma once

#include <memory>

#include "gui/wizard_services.h"

namespace telvar::gui {

class WizardFrame;

// The wizard as the program runs it: the frame captioned "Modem Wizard" with the six page views
// in wizard order, and help routed through the application's help operation.
class ModemWizard {
public:
    explicit ModemWizard(WizardServices services);
    ~ModemWizard();
    ModemWizard(const ModemWizard&) = delete;
    ModemWizard& operator=(const ModemWizard&) = delete;

    WizardFrame& Frame() { return *frame_; }
    WizardServices& Services() { return services_; }

private:
    WizardServices services_;
    std::unique_ptr<WizardFrame> frame_;
};

}  // namespace telvar::gui
