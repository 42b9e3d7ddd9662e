#pragma once

#include "app/wizard_pages.h"

namespace telvar::gui {

class WizardPageView;
struct WizardServices;

// The view of one wizard page, over its page model.
WizardPageView* MakePageView(const WizardPageInfo& info, WizardServices& services);

}  // namespace telvar::gui
