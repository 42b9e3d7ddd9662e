#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace telvar::gui {

// Carries calls from a worker thread to the GUI thread that made the bridge. Calls run in the
// order they were made, each within the GUI thread's own event loop: the GUI thread never
// waits for a worker. Once closed, calls not yet run are dropped and later ones return at once,
// so that a worker never waits for a GUI thread that has stopped serving it.
class GuiThreadBridge {
public:
    GuiThreadBridge();
    ~GuiThreadBridge();
    GuiThreadBridge(const GuiThreadBridge&) = delete;
    GuiThreadBridge& operator=(const GuiThreadBridge&) = delete;

    // Queues call and returns at once.
    void Post(std::function<void()> call);

    // Runs call on the GUI thread and waits for it; false when the bridge dropped it. On the
    // GUI thread itself the call runs at once. An exception thrown by call is thrown here.
    bool CallAndWait(const std::function<void()>& call);

    template <class Result>
    std::optional<Result> Call(const std::function<Result()>& call) {
        std::optional<Result> result;
        CallAndWait([&] { result = call(); });
        return result;
    }

    // GUI thread only.
    void Close();

private:
    bool OnGuiThread() const;
    // GUI thread: runs the oldest call waiting.
    void RunNext();

    // The calls wait here, under the mutex, rather than inside Qt's event queue: the queue only
    // says when to run the next one. So the hand-over from the worker is one that thread
    // checkers see (Qt's own synchronisation happens where they cannot look).
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
    std::unique_ptr<QObject> context_;
};

}  // namespace telvar::gui
