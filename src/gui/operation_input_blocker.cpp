#include "gui/operation_input_blocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace telvar::gui {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Close:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return true;
        default:
            return false;
    }
}

}  // namespace

OperationInputBlocker::OperationInputBlocker() : modalBefore_(QApplication::activeModalWidget()) {
    qApp->installEventFilter(this);
}

OperationInputBlocker::~OperationInputBlocker() {
    qApp->removeEventFilter(this);
}

bool OperationInputBlocker::eventFilter(QObject* receiver, QEvent* event) {
    return IsUserInput(event->type()) && !IsAnswerBox(receiver);
}

bool OperationInputBlocker::IsAnswerBox(QObject* receiver) const {
    QWidget* box = answering_ ? QApplication::activeModalWidget() : nullptr;
    if (box == nullptr || box == modalBefore_) {
        return false;
    }
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        return widget->window() == box;
    }
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        return window == box->windowHandle();
    }
    return false;
}

}  // namespace telvar::gui
