#include "gui/gui_thread_bridge.h"

#include <QThread>
#include <future>

namespace telvar::gui {

GuiThreadBridge::GuiThreadBridge() : context_(std::make_unique<QObject>()) {}

GuiThreadBridge::~GuiThreadBridge() {
    Close();
}

void GuiThreadBridge::Post(std::function<void()> call) {
    const std::lock_guard lock(mutex_);
    if (context_) {
        QMetaObject::invokeMethod(context_.get(), std::move(call), Qt::QueuedConnection);
    }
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
    const std::lock_guard lock(mutex_);
    context_.reset();
}

bool GuiThreadBridge::OnGuiThread() const {
    const std::lock_guard lock(mutex_);
    return context_ && QThread::currentThread() == context_->thread();
}

}  // namespace telvar::gui
