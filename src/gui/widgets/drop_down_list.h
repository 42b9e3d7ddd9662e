#pragma once

#include <QComboBox>

namespace telvar::gui {

// The pages' lists. A disabled list keeps its pop-up closed whoever asks: assistive technologies
// open it without asking whether the list is enabled, and the open pop-up would take the keyboard
// and mouse from every other window, a modem operation's closing message included.
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;
};

}  // namespace telvar::gui
