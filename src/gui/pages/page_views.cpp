/*
 * Builds the widget for one wizard page by switching on info.page. The pages are made without a
 * parent, so the caller owns the result until a parent takes it.
 */
#include "gui/pages/page_views.h"

#include "app/modem_wizard_app.h"
#include "gui/pages/com_setup_page.h"
#include "gui/pages/modem_setup_page.h"
#include "gui/pages/read_config_page.h"
#include "gui/pages/rs485_setup_page.h"
#include "gui/pages/selfdial_setup_page.h"
#include "gui/pages/write_config_page.h"
#include "gui/wizard_services.h"

namespace telvar::gui {

WizardPageView* MakePageView(const WizardPageInfo& info, WizardServices& services) {
    switch (info.page) {
        case WizardPage::ReadConfig:
            return new ReadConfigPage(info, services);
        case WizardPage::WriteConfig:
            return new WriteConfigPage(info, services);
        case WizardPage::Com:
            return new ComSetupPage(services);
        case WizardPage::Rs485:
            return new Rs485SetupPage(services);
        case WizardPage::Modem:
            return new ModemSetupPage(info, services);
        case WizardPage::SelfDial:
            return new SelfdialSetupPage(info, services);
    }
    // Reached for a page value with no case above, so a new page needs its case here or its caller
    // gets null.
    return nullptr;
}

}  // namespace telvar::gui
