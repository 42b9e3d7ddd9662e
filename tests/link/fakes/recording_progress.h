#pragma once

#include "fakes/event_log.h"
#include "link/progress_window.h"

namespace telvar::testing {

// Progress windows that log "show", "caption <text>", "range <n>", "position <n>", "destroy".
class RecordingProgressFactory : public ProgressWindowFactory {
public:
    explicit RecordingProgressFactory(EventLog& log) : log_(log) {}
    std::unique_ptr<ProgressWindow> Show() override;
    // Windows shown and not yet destroyed.
    int OpenWindows() const { return openWindows_; }

private:
    EventLog& log_;
    int openWindows_ = 0;
};

}  // namespace telvar::testing
