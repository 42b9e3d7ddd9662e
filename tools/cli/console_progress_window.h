#pragma once

#include <iosfwd>

#include "link/progress_window.h"

namespace telvar::cli {

// The progress window on a console: each caption starts a line, each step of the bar adds a
// dot, so a long wait still shows that the run is alive.
class ConsoleProgressWindowFactory : public ProgressWindowFactory {
public:
    explicit ConsoleProgressWindowFactory(std::ostream& err) : err_(err) {}
    std::unique_ptr<ProgressWindow> Show() override;

private:
    std::ostream& err_;
};

}  // namespace telvar::cli
