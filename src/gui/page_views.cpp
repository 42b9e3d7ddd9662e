#include "gui/page_views.h"

#include "app/modem_wizard_app.h"
#include "gui/placeholder_page.h"
#include "gui/wizard_services.h"

namespace telvar::gui {

WizardPageView* MakePageView(const WizardPageInfo& info, WizardServices& services) {
    switch (info.page) {
        default:
            return new PlaceholderPage(info, services.app);
    }
}

}  // namespace telvar::gui
