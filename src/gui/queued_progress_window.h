#pragma once

#include <QPointer>
#include <QWidget>

#include "link/progress_window.h"

namespace telvar::gui {

class GuiThreadBridge;

// Progress windows for an operation on a worker thread: each window is a CAccessModemDlg on the
// GUI thread over the parent, and every call reaches it through the bridge, in order. Position
// answers from the worker's own copy, so reading it costs no round trip.
class QueuedProgressWindowFactory : public ProgressWindowFactory {
public:
    explicit QueuedProgressWindowFactory(GuiThreadBridge& bridge) : bridge_(bridge) {}

    // GUI thread; the windows shown afterwards are centred over parent.
    void SetParent(QWidget* parent) { parent_ = parent; }

    // Worker thread: returns once the window is on screen.
    std::unique_ptr<ProgressWindow> Show() override;

private:
    GuiThreadBridge& bridge_;
    QPointer<QWidget> parent_;
};

}  // namespace telvar::gui
