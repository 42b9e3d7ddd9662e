#include "gui/desktop/deferred_window_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QWidget>

namespace telvar::gui {

DeferredWindowIcon::DeferredWindowIcon(QWidget& window, QString themeIconName)
    : QObject(&window), themeIconName_(std::move(themeIconName)) {
    window.installEventFilter(this);
}

bool DeferredWindowIcon::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        watched->removeEventFilter(this);
        // Queued, so that the page's paint and its flush to the screen come first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QApplication::setWindowIcon(QIcon::fromTheme(themeIconName_));
                deleteLater();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace telvar::gui
