#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace telvar::gui {

// While a modem operation runs, the wizard takes no input: the user's mouse, keys, wheel,
// shortcuts, drags and drops and close requests are dropped for every window, the operation's
// message boxes excepted, and nothing is replayed afterwards. Paint, move and resize pass, so
// every window stays painted and can be moved; the pointer's moves over the progress window pass
// too, so that its tool tip can show.
//
// A click that Qt delays (a mnemonic or an assistive technology pressed the button just before
// the operation started) is refused when it comes due, and is not made up for afterwards.
//
// A close request is refused rather than swallowed, so that whoever asked (the window system,
// QApplication closing all windows) learns that the window stays. A request to quit the
// application is refused too and reported to onQuit, whose owner quits once the operation has
// ended: quitting now would leave the operation's worker waiting for a GUI thread that is gone.
class OperationInputBlocker : public QObject {
    Q_OBJECT
public:
    // Starts dropping at once; stops when destroyed.
    explicit OperationInputBlocker(std::function<void()> onQuit = {});
    ~OperationInputBlocker() override;

    // Set while the operation asks the user something: the modal box on top then takes input.
    void SetAnswering(bool answering) { answering_ = answering; }
    // The operation's box that is up, if any.
    QWidget* AnswerBox() const;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool IsAnswerBox(QObject* receiver) const;
    bool RefuseDelayedClick(QObject* receiver, QEvent* event) const;

    std::function<void()> onQuit_;
    bool answering_ = false;
    // A modal window that was there before the operation (the wizard run modally) never counts
    // as one of its boxes.
    QPointer<QWidget> modalBefore_;
};

}  // namespace telvar::gui
