#include "gui/focus_loss_watcher.h"

#include <QEvent>
#include <QWidget>

namespace telvar::gui {

FocusLossWatcher::FocusLossWatcher(std::function<void()> onFocusLost, QObject* parent)
    : QObject(parent), onFocusLost_(std::move(onFocusLost)) {}

void FocusLossWatcher::Watch(QWidget* widget) {
    widget->installEventFilter(this);
}

bool FocusLossWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        onFocusLost_();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace telvar::gui
