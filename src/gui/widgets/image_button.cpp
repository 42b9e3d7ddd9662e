/*
 * Sets up a push button with its icon, object name and accessible name. The icon takes the style's
 * large size, so it follows the desktop's style.
 */
#include "gui/widgets/image_button.h"

#include <QStyle>

#include "gui/widgets/wizard_icons.h"

namespace telvar::gui {

ImageButton::ImageButton(int controlId, const QString& text, int iconId, QWidget* parent)
    : QPushButton(WizardIcon(iconId), text, parent) {
    setObjectName(QString::number(controlId));
    setAccessibleName(QString(text).remove(QLatin1Char('&')));
    const int side = style()->pixelMetric(QStyle::PM_LargeIconSize);
    setIconSize(QSize(side, side));
}

}  // namespace telvar::gui
