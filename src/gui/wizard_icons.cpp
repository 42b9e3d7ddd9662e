#include "gui/wizard_icons.h"

namespace telvar::gui {

QIcon WizardIcon(int) {
    return {};
}

}  // namespace telvar::gui
