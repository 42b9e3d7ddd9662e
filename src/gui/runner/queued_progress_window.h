#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>

#include "link/progress_window.h"
#include "provisioning/run_plan.h"

namespace telvar::gui {

class CAccessModemDlg;
class GuiThreadBridge;

// Progress windows for an operation on a worker thread: each window is a CAccessModemDlg on the
// GUI thread over the parent, and every call reaches it through the bridge, in order. Position
// answers from the worker's own copy, so reading it costs no round trip.
//
// When the run's plan is known, every window of the run shows the whole run: the waits the
// operation reports add up across its windows, to the plan's length over the port's link.
class QueuedProgressWindowFactory : public ProgressWindowFactory {
public:
    explicit QueuedProgressWindowFactory(GuiThreadBridge& bridge) : bridge_(bridge) {}

    // GUI thread; the windows shown afterwards are centred over parent.
    void SetParent(QWidget* parent) { parent_ = parent; }

    // Before a run starts: its plan, empty when unknown.
    void BeginRun(RunPlan plan);
    // Worker thread: the run's port is reached over link; its length counts it from now on.
    void CountLink(const LinkTiming& link);
    // Worker thread: the operation begins a wait of this length.
    void Waiting(std::chrono::milliseconds wait);

    // Worker thread: returns once the window is on screen.
    std::unique_ptr<ProgressWindow> Show() override;

private:
    GuiThreadBridge& bridge_;
    QPointer<QWidget> parent_;
    RunPlan plan_;
    // The worker's, read on the GUI thread only while the worker waits for it.
    std::chrono::milliseconds plannedLength_{0};
    // The worker's: how long the run has waited so far.
    std::chrono::milliseconds waited_{0};
    // The GUI thread's: the window on screen, the one a wait moves on.
    QPointer<CAccessModemDlg> current_;
};

}  // namespace telvar::gui
