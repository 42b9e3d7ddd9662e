#include "gui/runner/operation_input_blocker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "gui/runner/access_modem_dlg.h"
#include "gui/runner/delayed_click.h"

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

Qt::WindowType WindowTypeOf(QObject* receiver) {
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        return widget->window()->windowType();
    }
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        return window->type();
    }
    return Qt::Widget;
}

// Tool tips and pop-ups close themselves when they are done; they hold no configuration.
bool ClosesItself(QObject* receiver) {
    const Qt::WindowType type = WindowTypeOf(receiver);
    return type == Qt::ToolTip || type == Qt::Popup;
}

// The window of a widget, or the widget of a window.
QWidget* TopLevelOf(QObject* receiver) {
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        return widget->window();
    }
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->windowHandle() == window) {
                return topLevel;
            }
        }
    }
    return nullptr;
}

// The progress window holds nothing to act on. The pointer resting on it shows the whole phase
// in a tool tip, where a window manager may have cut the caption.
bool IsHoverOnProgressWindow(QObject* receiver, QEvent* event) {
    return event->type() == QEvent::MouseMove &&
           static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton &&
           qobject_cast<CAccessModemDlg*>(TopLevelOf(receiver)) != nullptr;
}

bool IsDrag(QEvent::Type type) {
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

// Swallowed and marked refused: a drag then shows that it cannot be dropped here, and whoever
// asked to close or quit learns that nothing closed.
bool Refuse(QEvent* event) {
    event->ignore();
    return true;
}

}  // namespace

OperationInputBlocker::OperationInputBlocker(std::function<void()> onQuit)
    : onQuit_(std::move(onQuit)), modalBefore_(QApplication::activeModalWidget()) {
    qApp->installEventFilter(this);
}

OperationInputBlocker::~OperationInputBlocker() {
    qApp->removeEventFilter(this);
}

QWidget* OperationInputBlocker::AnswerBox() const {
    QWidget* box = answering_ ? QApplication::activeModalWidget() : nullptr;
    return box == modalBefore_ ? nullptr : box;
}

bool OperationInputBlocker::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Quit && receiver == QCoreApplication::instance()) {
        if (onQuit_) {
            onQuit_();
        }
        return Refuse(event);
    }
    if (type == QEvent::Close) {
        return !IsAnswerBox(receiver) && !ClosesItself(receiver) && Refuse(event);
    }
    if (IsDrag(type)) {
        return !IsAnswerBox(receiver) && Refuse(event);
    }
    if (type == QEvent::Timer) {
        return RefuseDelayedClick(receiver, event);
    }
    return IsUserInput(type) && !IsAnswerBox(receiver) && !IsHoverOnProgressWindow(receiver, event);
}

bool OperationInputBlocker::RefuseDelayedClick(QObject* receiver, QEvent* event) const {
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (button == nullptr || IsAnswerBox(receiver)) {
        return false;
    }
    DeliverWithoutClicking(*button, event);
    return true;
}

bool OperationInputBlocker::IsAnswerBox(QObject* receiver) const {
    QWidget* box = AnswerBox();
    return box != nullptr && TopLevelOf(receiver) == box;
}

}  // namespace telvar::gui
