#include "gui/runner/delayed_click.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>

namespace telvar::gui {

void DeliverWithoutClicking(QAbstractButton& button, QEvent* timerEvent) {
    const bool checkable = button.isCheckable();
    const bool checked = button.isChecked();
    const bool updates = button.updatesEnabled();
    const QSignalBlocker quietButton(&button);
    const QSignalBlocker quietGroup(button.group());
    // A click toggles only what is checkable; the state the click would have changed is put
    // back unseen, before anything is painted.
    button.setUpdatesEnabled(false);
    button.setCheckable(false);
    static_cast<QObject&>(button).event(timerEvent);
    button.setCheckable(checkable);
    button.setChecked(checked);
    button.setUpdatesEnabled(updates);
}

}  // namespace telvar::gui
