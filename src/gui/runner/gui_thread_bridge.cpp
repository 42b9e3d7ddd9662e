#include "gui/runner/gui_thread_bridge.h"

#include <QThread>
#include <future>

namespace telvar::gui {

namespace {

// Lives on the GUI thread; each queued RunNext runs the bridge's next call.
class BridgeContext : public QObject {
    Q_OBJECT
public:
    explicit BridgeContext(std::function<void()> runNext) : runNext_(std::move(runNext)) {}
    Q_INVOKABLE void RunNext() { runNext_(); }

private:
    std::function<void()> runNext_;
};

}  // namespace

GuiThreadBridge::GuiThreadBridge()
    : context_(std::make_unique<BridgeContext>([this] { RunNext(); })) {}

GuiThreadBridge::~GuiThreadBridge() {
    Close();
}

void GuiThreadBridge::Post(std::function<void()> call) {
    const std::lock_guard lock(mutex_);
    if (context_) {
        calls_.push_back(std::move(call));
        QMetaObject::invokeMethod(context_.get(), "RunNext", Qt::QueuedConnection);
    }
}

void GuiThreadBridge::RunNext() {
    std::function<void()> call;
    {
        const std::lock_guard lock(mutex_);
        if (calls_.empty()) {
            return;
        }
        call = std::move(calls_.front());
        calls_.pop_front();
    }
    // Free of the lock: the call may post, or close the bridge.
    call();
}

bool GuiThreadBridge::CallAndWait(const std::function<void()>& call) {
    if (OnGuiThread()) {
        call();
        return true;
    }
    // The promise lives in the queued call only: when the bridge drops the call, the promise
    // goes with it and the wait below ends with a broken promise instead of hanging.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    Post([done = std::move(done), &call] {
        try {
            call();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    try {
        finished.get();
    } catch (const std::future_error&) {
        return false;
    }
    return true;
}

void GuiThreadBridge::Close() {
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(mutex_);
        context_.reset();
        dropped.swap(calls_);
    }
    // Dropped outside the lock: a dropped call may hold what ends a worker's wait.
}

bool GuiThreadBridge::OnGuiThread() const {
    const std::lock_guard lock(mutex_);
    return context_ && QThread::currentThread() == context_->thread();
}

}  // namespace telvar::gui

#include "gui_thread_bridge.moc"
