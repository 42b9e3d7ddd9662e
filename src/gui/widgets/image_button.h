#pragma once

#include <QPushButton>

namespace telvar::gui {

// A push button that shows its icon beside a caption centred in the button, the way the pages'
// command buttons look on every desktop.
class ImageButton : public QPushButton {
    Q_OBJECT
public:
    // controlId names the button; iconId is one of the program's icons (see WizardIcon).
    ImageButton(int controlId, const QString& text, int iconId, QWidget* parent = nullptr);
};

}  // namespace telvar::gui
