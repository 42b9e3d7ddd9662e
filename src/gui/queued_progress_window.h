#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>

#include "link/progress_window.h"

namespace telvar::gui {

class CAccessModemDlg;
class GuiThreadBridge;

// Progress windows for an operation on a worker thread: each window is a CAccessModemDlg on the
// GUI thread over the parent, and every call reaches it through the bridge, in order. Position
// answers from the worker's own copy, so reading it costs no round trip.
//
// When the run's length is known, every window of the run shows the whole run: the waits the
// operation reports add up across its windows.
class QueuedProgressWindowFactory : public ProgressWindowFactory {
public:
    explicit QueuedProgressWindowFactory(GuiThreadBridge& bridge) : bridge_(bridge) {}

    // GUI thread; the windows shown afterwards are centred over parent.
    void SetParent(QWidget* parent) { parent_ = parent; }

    // Before a run starts: its length, nothing when unknown (0).
    void BeginRun(std::chrono::milliseconds plannedLength);
    // Worker thread: the operation begins a wait of this length.
    void Waiting(std::chrono::milliseconds wait);

    // Worker thread: returns once the window is on screen.
    std::unique_ptr<ProgressWindow> Show() override;

private:
    GuiThreadBridge& bridge_;
    QPointer<QWidget> parent_;
    std::chrono::milliseconds plannedLength_{0};
    // The worker's: how long the run has waited so far.
    std::chrono::milliseconds waited_{0};
    // The GUI thread's: the window on screen, the one a wait moves on.
    QPointer<CAccessModemDlg> current_;
};

}  // namespace telvar::gui
