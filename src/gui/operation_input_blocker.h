#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace telvar::gui {

// While a modem operation runs, the wizard takes no input: the user's mouse, keys, wheel,
// shortcuts and close requests are dropped for every window, the operation's message boxes
// excepted, and nothing is replayed afterwards. Paint, move and resize pass, so every window
// stays painted and can be moved.
class OperationInputBlocker : public QObject {
    Q_OBJECT
public:
    // Starts dropping at once; stops when destroyed.
    OperationInputBlocker();
    ~OperationInputBlocker() override;

    // Set while the operation asks the user something: the modal box on top then takes input.
    void SetAnswering(bool answering) { answering_ = answering; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool IsAnswerBox(QObject* receiver) const;

    bool answering_ = false;
    // A modal window that was there before the operation (the wizard run modally) never counts
    // as one of its boxes.
    QPointer<QWidget> modalBefore_;
};

}  // namespace telvar::gui
