#include "gui/runner/frame_locking_runner.h"

#include <QPointer>

#include "gui/widgets/wizard_frame.h"

namespace telvar::gui {

void FrameLockingRunner::Run(Operation operation, Done done) {
    if (runner_.IsRunning()) {
        return;
    }
    // Busy before the run starts: a field that takes its text when it loses the focus does so
    // now, on this thread, and not while the operation reads the configuration.
    frame_.SetBusy(true);
    runner_.Run(std::move(operation),
                [frame = QPointer<WizardFrame>(&frame_), done = std::move(done)](bool ok) {
                    if (frame) {
                        frame->SetBusy(false);
                    }
                    if (done) {
                        done(ok);
                    }
                });
}

}  // namespace telvar::gui
