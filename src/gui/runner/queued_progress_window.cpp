#include "gui/runner/queued_progress_window.h"

#include <utility>

#include "gui/qt_text.h"
#include "gui/runner/access_modem_dlg.h"
#include "gui/runner/gui_thread_bridge.h"

namespace telvar::gui {
namespace {

// The worker's side of one window. The dialog itself is touched on the GUI thread only.
class QueuedProgressWindow : public ProgressWindow {
public:
    QueuedProgressWindow(QueuedProgressWindowFactory& factory, GuiThreadBridge& bridge,
                         QPointer<CAccessModemDlg> window)
        : factory_(factory), bridge_(bridge), window_(std::move(window)) {}

    // Queued like every other call, so the window is gone before any later message box shows.
    ~QueuedProgressWindow() override {
        bridge_.Post([window = window_] { delete window.data(); });
    }

    void SetCaption(std::string_view caption) override {
        OnWindow([text = ToQt(caption)](CAccessModemDlg& window) { window.SetCaption(text); });
    }
    void SetRange(int upper) override {
        OnWindow([upper](CAccessModemDlg& window) { window.SetRange(upper); });
    }
    void SetPosition(int position) override {
        position_ = position;
        OnWindow([position](CAccessModemDlg& window) { window.SetPosition(position); });
    }
    int Position() const override { return position_; }
    void CountLink(const LinkTiming& link) override { factory_.CountLink(link); }

private:
    template <class Change>
    void OnWindow(Change change) {
        bridge_.Post([window = window_, change] {
            if (window) {
                change(*window);
            }
        });
    }

    QueuedProgressWindowFactory& factory_;
    GuiThreadBridge& bridge_;
    QPointer<CAccessModemDlg> window_;
    int position_ = 0;
};

}  // namespace

void QueuedProgressWindowFactory::BeginRun(RunPlan plan) {
    plan_ = std::move(plan);
    plannedLength_ = plan_.Length();
    waited_ = std::chrono::milliseconds{0};
}

void QueuedProgressWindowFactory::CountLink(const LinkTiming& link) {
    if (plan_.waits.empty()) {
        return;
    }
    plannedLength_ = plan_.LengthOver(link);
    bridge_.Post([this, length = plannedLength_, waited = waited_] {
        if (current_) {
            current_->SetPlannedLength(length, waited);
        }
    });
}

void QueuedProgressWindowFactory::Waiting(std::chrono::milliseconds wait) {
    bridge_.Post([this, waited = waited_, wait] {
        if (current_) {
            current_->StartWait(waited, wait);
        }
    });
    waited_ += wait;
}

std::unique_ptr<ProgressWindow> QueuedProgressWindowFactory::Show() {
    QPointer<CAccessModemDlg> window;
    bridge_.CallAndWait([&] {
        window = new CAccessModemDlg(parent_);
        window->SetPlannedLength(plannedLength_, waited_);
        window->ShowCentred();
        current_ = window;
    });
    return std::make_unique<QueuedProgressWindow>(*this, bridge_, window);
}

}  // namespace telvar::gui
