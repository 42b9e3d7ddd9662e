#include "gui/page_views.h"

#include "app/modem_wizard_app.h"
#include "gui/com_setup_page.h"
#include "gui/placeholder_page.h"
#include "gui/read_config_page.h"
#include "gui/rs485_setup_page.h"
#include "gui/wizard_services.h"
#include "gui/write_config_page.h"

namespace telvar::gui {

WizardPageView* MakePageView(const WizardPageInfo& info, WizardServices& services) {
    switch (info.page) {
        case WizardPage::ReadConfig:
            return new CReadConfig(info, services);
        case WizardPage::WriteConfig:
            return new CWriteConfig(info, services);
        case WizardPage::Com:
            return new ComSetupPage(services);
        case WizardPage::Rs485:
            return new Rs485SetupPage(services);
        default:
            return new PlaceholderPage(info, services.app);
    }
}

}  // namespace telvar::gui
