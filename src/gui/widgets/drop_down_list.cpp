/*
 * Ignores a request to open the pop-up while the list is disabled.
 */
#include "gui/widgets/drop_down_list.h"

namespace telvar::gui {

void DropDownList::showPopup() {
    if (isEnabled()) {
        QComboBox::showPopup();
    }
}

}  // namespace telvar::gui
