#pragma once

#include "gui/runner/operation_runner.h"

namespace telvar::gui {

class WizardFrame;

// Runs the pages' modem operations through another runner and keeps the wizard frame busy
// from the start of each run until its done: nothing moves the wizard or changes a page while
// the operation uses the configuration.
class FrameLockingRunner : public OperationRunner {
public:
    FrameLockingRunner(OperationRunner& runner, WizardFrame& frame)
        : runner_(runner), frame_(frame) {}

    // Refused while an operation runs, as by the runner underneath.
    void Run(Operation operation, Done done) override;
    bool IsRunning() const override { return runner_.IsRunning(); }

private:
    OperationRunner& runner_;
    WizardFrame& frame_;
};

}  // namespace telvar::gui
