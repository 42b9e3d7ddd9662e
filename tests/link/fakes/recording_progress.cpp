#include "fakes/recording_progress.h"

#include <string>

namespace telvar::testing {
namespace {

class RecordingProgressWindow : public ProgressWindow {
public:
    RecordingProgressWindow(EventLog& log, int& openWindows)
        : log_(log), openWindows_(openWindows) {
        ++openWindows_;
        log_.push_back("show");
    }
    ~RecordingProgressWindow() override {
        --openWindows_;
        log_.push_back("destroy");
    }
    void SetCaption(std::string_view caption) override {
        log_.push_back("caption " + std::string(caption));
    }
    void SetRange(int upper) override { log_.push_back("range " + std::to_string(upper)); }
    void SetPosition(int position) override {
        position_ = position;
        log_.push_back("position " + std::to_string(position));
    }
    int Position() const override { return position_; }

private:
    EventLog& log_;
    int& openWindows_;
    int position_ = 0;
};

}  // namespace

std::unique_ptr<ProgressWindow> RecordingProgressFactory::Show() {
    return std::make_unique<RecordingProgressWindow>(log_, openWindows_);
}

}  // namespace telvar::testing
