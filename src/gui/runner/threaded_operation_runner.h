#pragma once

#include <QWidget>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "gui/runner/busy_cursor.h"
#include "gui/runner/gui_thread_bridge.h"
#include "gui/runner/operation_runner.h"
#include "gui/runner/queued_progress_window.h"
#include "gui/runner/queued_user_messages.h"

namespace telvar::gui {

class OperationInputBlocker;

// Runs each modem operation on a worker thread, so that the fixed waits of the protocol never
// stop the GUI thread: the windows stay painted and movable while the wizard drops all input.
// The progress window and the message boxes live on the GUI thread and follow the operation
// through queued calls; the operation waits for each box's answer. The wait cursor shows from
// the operation's first wait until a box asks the user something, and again at the next wait.
//
// A request to quit the application while an operation runs waits for the operation's end: the
// modem is not left half configured. The box that is up then counts as answered, the boxes
// still to come are not shown (nobody is left to read them), and the application quits once
// the operation has ended. GUI thread only, apart from what the operation itself calls.
class ThreadedOperationRunner : public OperationRunner {
public:
    // messages shows the operation's boxes (on the GUI thread); clock times its waits.
    ThreadedOperationRunner(SerialPortFactory makePort, Clock& clock, UserMessages& messages);
    // Drops the boxes and window calls still to come and waits for a running operation to end.
    ~ThreadedOperationRunner() override;
    ThreadedOperationRunner(const ThreadedOperationRunner&) = delete;
    ThreadedOperationRunner& operator=(const ThreadedOperationRunner&) = delete;

    // Progress windows are centred over parent.
    void SetParent(QWidget* parent) { progress_.SetParent(parent); }

    // The next run's waits, when known beforehand: its progress windows then show the whole run
    // and the time left, over the port's link once it is known. Taken by the next Run only.
    void SetPlan(RunPlan plan) { plan_ = std::move(plan); }

    // Refused (nothing runs, done is not called) while an operation runs.
    void Run(Operation operation, Done done) override;
    bool IsRunning() const override { return worker_.joinable(); }

private:
    void Finish(const OperationEnd& end, const Done& done);
    void SetAnswering(bool answering);
    void QuitAfterRun();

    SerialPortFactory makePort_;
    Clock& clock_;
    GuiThreadBridge bridge_;
    QueuedProgressWindowFactory progress_;
    QueuedUserMessages messages_;
    BusyCursor busyCursor_;
    std::unique_ptr<OperationInputBlocker> blocker_;
    bool quitAfterRun_ = false;
    RunPlan plan_;
    std::thread worker_;
};

}  // namespace telvar::gui
