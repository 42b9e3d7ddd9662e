#include "gui/threaded_operation_runner.h"

#include <exception>

#include "gui/operation_input_blocker.h"

namespace telvar::gui {
namespace {

// An exception that escapes the operation's own frame must not end the program from a worker
// thread; the run then counts as failed, and the user is told why instead of seeing the progress
// window just vanish.
bool RunGuarded(const OperationRunner::Operation& operation, const ModemSeams& seams) {
    try {
        return operation(seams);
    } catch (const std::exception& error) {
        seams.messages.ShowMessage(error.what(), MessageIcon::kStop);
    } catch (...) {
        seams.messages.ShowMessage("The modem operation failed unexpectedly.", MessageIcon::kStop);
    }
    return false;
}

}  // namespace

ThreadedOperationRunner::ThreadedOperationRunner(SerialPortFactory makePort, Clock& clock,
                                                 UserMessages& messages)
    : makePort_(std::move(makePort)),
      clock_(clock),
      progress_(bridge_),
      messages_(bridge_, messages, [this](bool answering) { SetAnswering(answering); }) {}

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
    blocker_ = std::make_unique<OperationInputBlocker>();
    worker_ =
        std::thread([this, operation = std::move(operation), done = std::move(done)]() mutable {
            const bool ok = RunGuarded(operation, {makePort_, clock_, progress_, messages_});
            // done belongs to the GUI thread: it goes there whole, and is destroyed there.
            bridge_.Post([this, ok, done = std::move(done)] { Finish(ok, done); });
        });
}

void ThreadedOperationRunner::Finish(bool ok, const Done& done) {
    worker_.join();
    blocker_.reset();
    if (done) {
        done(ok);
    }
}

void ThreadedOperationRunner::SetAnswering(bool answering) {
    if (blocker_) {
        blocker_->SetAnswering(answering);
    }
}

}  // namespace telvar::gui
