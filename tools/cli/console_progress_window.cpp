#include "console_progress_window.h"

#include <ostream>
#include <string>

namespace telvar::cli {
namespace {

class ConsoleProgressWindow : public ProgressWindow {
public:
    ConsoleProgressWindow(std::ostream& err, bool prints) : err_(err), prints_(prints) {}
    ~ConsoleProgressWindow() override { EndLine(); }

    void SetCaption(std::string_view caption) override {
        if (!prints_) {
            return;
        }
        EndLine();
        err_ << caption << std::flush;
        lineOpen_ = true;
    }
    // A dot per step shows the same whatever the range.
    void SetRange(int) override {}
    void SetPosition(int position) override {
        if (position > position_ && lineOpen_) {
            err_ << '.' << std::flush;
        }
        position_ = position;
    }
    int Position() const override { return position_; }

private:
    void EndLine() {
        if (lineOpen_) {
            err_ << '\n' << std::flush;
            lineOpen_ = false;
        }
    }

    std::ostream& err_;
    bool prints_;
    int position_ = 0;
    bool lineOpen_ = false;
};

}  // namespace

std::unique_ptr<ProgressWindow> ConsoleProgressWindowFactory::Show() {
    return std::make_unique<ConsoleProgressWindow>(err_, prints_);
}

}  // namespace telvar::cli
