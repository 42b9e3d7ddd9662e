#include "gui/runner/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace telvar::gui {

void BusyCursor::Show() {
    if (!shown_) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        shown_ = true;
    }
}

void BusyCursor::Hide() {
    if (shown_) {
        QGuiApplication::restoreOverrideCursor();
        shown_ = false;
    }
}

}  // namespace telvar::gui
