#include "gui/runner/threaded_operation_runner.h"

#include <QCoreApplication>
#include <QDialog>
#include <exception>
#include <utility>

#include "gui/runner/operation_input_blocker.h"
#include "link/port_failure_text.h"

namespace telvar::gui {
namespace {

// An exception that escapes the operation's own frame must not end the program from a worker
// thread; the run then counts as failed, and the user is told why instead of seeing the progress
// window just vanish.
OperationEnd RunGuarded(const OperationRunner::Operation& operation, const ModemSeams& seams) {
    try {
        return operation(seams);
    } catch (const std::exception& error) {
        seams.messages.ShowMessage(EscapedFailureText(error), MessageIcon::kStop);
    } catch (...) {
        seams.messages.ShowMessage("The modem operation failed unexpectedly.", MessageIcon::kStop);
    }
    return false;
}

// The operation's clock, telling before every wait that the operation waits, and how long.
class WaitReportingClock : public Clock {
public:
    WaitReportingClock(Clock& clock, std::function<void(std::chrono::milliseconds)> waiting)
        : clock_(clock), waiting_(std::move(waiting)) {}

    void Sleep(std::chrono::milliseconds duration) override {
        waiting_(duration);
        clock_.Sleep(duration);
    }
    std::chrono::milliseconds Now() const override { return clock_.Now(); }

private:
    Clock& clock_;
    std::function<void(std::chrono::milliseconds)> waiting_;
};

}  // namespace

ThreadedOperationRunner::ThreadedOperationRunner(SerialPortFactory makePort, Clock& clock,
                                                 UserMessages& messages)
    : makePort_(std::move(makePort)),
      clock_(clock),
      progress_(bridge_),
      messages_(
          bridge_, messages, [this](bool answering) { SetAnswering(answering); },
          [this] { return quitAfterRun_; }) {}

ThreadedOperationRunner::~ThreadedOperationRunner() {
    bridge_.Close();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void ThreadedOperationRunner::Run(Operation operation, Done done) {
    if (IsRunning()) {
        return;
    }
    blocker_ = std::make_unique<OperationInputBlocker>([this] { QuitAfterRun(); });
    progress_.BeginRun(std::exchange(plan_, RunPlan{}));
    worker_ = std::thread([this, operation = std::move(operation),
                           done = std::move(done)]() mutable {
        WaitReportingClock clock(clock_, [this](std::chrono::milliseconds wait) {
            bridge_.Post([this] { busyCursor_.Show(); });
            progress_.Waiting(wait);
        });
        OperationEnd end = RunGuarded(operation, {makePort_, clock, progress_, messages_});
        // What the operation ended with and done belong to the GUI thread: they go there
        // whole, and are destroyed there.
        bridge_.Post([this, end = std::move(end), done = std::move(done)] { Finish(end, done); });
    });
}

void ThreadedOperationRunner::Finish(const OperationEnd& end, const Done& done) {
    worker_.join();
    if (end.apply) {
        end.apply();
    }
    blocker_.reset();
    busyCursor_.Hide();
    const bool quit = std::exchange(quitAfterRun_, false);
    if (done) {
        done(end.ok);
    }
    if (quit) {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

void ThreadedOperationRunner::SetAnswering(bool answering) {
    if (answering) {
        busyCursor_.Hide();
    }
    if (blocker_) {
        blocker_->SetAnswering(answering);
    }
}

void ThreadedOperationRunner::QuitAfterRun() {
    quitAfterRun_ = true;
    if (auto* box = qobject_cast<QDialog*>(blocker_ ? blocker_->AnswerBox() : nullptr)) {
        box->reject();
    }
}

}  // namespace telvar::gui
