#pragma once

#include <iosfwd>

#include "link/progress_window.h"

namespace telvar::cli {

// The progress window on a console: each caption starts a line, each step of the bar adds a
// dot, so a long wait still shows that the run is alive. A factory that does not print shows
// windows that only keep their position.
class ConsoleProgressWindowFactory : public ProgressWindowFactory {
public:
    explicit ConsoleProgressWindowFactory(std::ostream& err, bool prints = true)
        : err_(err), prints_(prints) {}
    std::unique_ptr<ProgressWindow> Show() override;

private:
    std::ostream& err_;
    bool prints_;
};

}  // namespace telvar::cli
