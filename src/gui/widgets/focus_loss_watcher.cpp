#include "gui/widgets/focus_loss_watcher.h"

#include <QFocusEvent>
#include <QWidget>

namespace telvar::gui {

FocusLossWatcher::FocusLossWatcher(std::function<void()> onFocusLost, QObject* parent)
    : QObject(parent), onFocusLost_(std::move(onFocusLost)) {}

void FocusLossWatcher::Watch(QWidget* widget) {
    widget->installEventFilter(this);
}

bool FocusLossWatcher::eventFilter(QObject* watched, QEvent* event) {
    // A window or menu that comes up on top, such as the box that reports a failed check, takes
    // the focus only for a while: the user has not left the field.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            onFocusLost_();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace telvar::gui
