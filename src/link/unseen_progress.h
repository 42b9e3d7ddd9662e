#pragma once

#include <memory>
#include <string_view>

#include "link/progress_window.h"

namespace telvar {

// Progress windows nobody sees, for a run whose front end shows its own lines (a bench station)
// or none (a dry run); each keeps only its position, which operations read back.
class UnseenProgressWindow : public ProgressWindow {
public:
    void SetCaption(std::string_view) override {}
    void SetRange(int) override {}
    void SetPosition(int position) override { position_ = position; }
    int Position() const override { return position_; }

private:
    int position_ = 0;
};

class UnseenProgress : public ProgressWindowFactory {
public:
    std::unique_ptr<ProgressWindow> Show() override {
        return std::make_unique<UnseenProgressWindow>();
    }
};

}  // namespace telvar
