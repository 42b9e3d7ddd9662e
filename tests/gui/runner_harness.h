#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui/qt_text.h"
#include "gui/runner/access_modem_dlg.h"
#include "gui/runner/threaded_operation_runner.h"
#include "pages/user_messages.h"

namespace telvar::testing {

// What the GUI showed when a box of the operation came up.
struct BoxSeen {
    std::string text;
    MessageIcon icon = MessageIcon::kNone;
    bool onGuiThread = false;
    bool windowShown = false;  // a visible "Accessing Modem..." window
    std::string caption;
    int maximum = -1;
    int value = -1;
};

// The operation's boxes, answered from a queue (No when it is empty) and recorded with the state
// of the progress window at that moment. beforeAnswer runs inside each box.
class RecordingBoxes : public UserMessages {
public:
    void ShowMessage(std::string_view text, MessageIcon icon) override { Record(text, icon); }
    bool AskYesNo(std::string_view question) override {
        Record(question);
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<BoxSeen> seen;
    std::deque<bool> answers;
    std::function<void()> beforeAnswer;

private:
    static gui::CAccessModemDlg* ProgressWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<gui::CAccessModemDlg*>(widget)) {
                return window;
            }
        }
        return nullptr;
    }

    void Record(std::string_view text, MessageIcon icon = MessageIcon::kNone) {
        BoxSeen box;
        box.text = std::string(text);
        box.icon = icon;
        box.onGuiThread = QThread::currentThread() == qApp->thread();
        if (auto* window = ProgressWindow()) {
            box.windowShown = window->isVisible();
            box.caption = gui::FromQt(window->windowTitle());
            box.maximum = window->Bar()->maximum();
            box.value = window->Bar()->value();
        }
        seen.push_back(box);
        if (beforeAnswer) {
            beforeAnswer();
        }
    }
};

// Starts operation and serves the GUI thread's event loop until done has been called, or the
// limit passed. Returns the results done was called with.
inline std::vector<bool> RunToEnd(gui::ThreadedOperationRunner& runner,
                                  gui::OperationRunner::Operation operation,
                                  std::chrono::milliseconds limit = std::chrono::seconds{10}) {
    std::vector<bool> results;
    QEventLoop loop;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    runner.Run(std::move(operation), [&](bool ok) {
        results.push_back(ok);
        // Later calls of done would show up as a second result.
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
    });
    loop.exec();
    return results;
}

}  // namespace telvar::testing
