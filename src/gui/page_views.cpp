#include "gui/page_views.h"

#include "app/modem_wizard_app.h"
#include "gui/modem_setup_page.h"
#include "gui/placeholder_page.h"
#include "gui/selfdial_setup_page.h"
#include "gui/wizard_services.h"

namespace telvar::gui {

WizardPageView* MakePageView(const WizardPageInfo& info, WizardServices& services) {
    switch (info.page) {
        case WizardPage::Modem:
            return new CModemSetupPage(info, services);
        case WizardPage::SelfDial:
            return new CSelfdialSetupPage(info, services);
        default:
            return new PlaceholderPage(info, services.app);
    }
}

}  // namespace telvar::gui
