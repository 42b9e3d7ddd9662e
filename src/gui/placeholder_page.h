#pragma once

#include "app/wizard_pages.h"
#include "gui/wizard_page_view.h"

namespace telvar {
class CModemWizardApp;
}

namespace telvar::gui {

// A page whose controls are not built yet: it shows its caption, takes part for its modem types
// only, and keeps the page model's activation rules, so that skipping and the flags behave as
// they will with the finished page.
class PlaceholderPage : public WizardPageView {
    Q_OBJECT
public:
    PlaceholderPage(const WizardPageInfo& info, CModemWizardApp& app, QWidget* parent = nullptr);
    bool OnSetActive() override;

private:
    WizardPage page_;
    CModemWizardApp& app_;
};

}  // namespace telvar::gui
