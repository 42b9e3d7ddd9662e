#include "gui/runner/queued_user_messages.h"

#include <QDebug>

#include "gui/qt_text.h"
#include "gui/runner/gui_thread_bridge.h"

namespace telvar::gui {

QueuedUserMessages::QueuedUserMessages(GuiThreadBridge& bridge, UserMessages& target,
                                       std::function<void(bool)> answering,
                                       std::function<bool()> unattended)
    : bridge_(bridge),
      target_(target),
      answering_(std::move(answering)),
      unattended_(std::move(unattended)) {}

void QueuedUserMessages::ShowMessage(std::string_view text, MessageIcon icon) {
    Ask<bool>(
        text,
        [&] {
            target_.ShowMessage(text, icon);
            return true;
        },
        true);
}

bool QueuedUserMessages::AskYesNo(std::string_view question) {
    return Ask<bool>(
        question, [&] { return target_.AskYesNo(question); }, false);
}

template <class Result>
Result QueuedUserMessages::Ask(std::string_view text, const std::function<Result()>& ask,
                               Result dropped) {
    const std::optional<Result> answer = bridge_.Call<Result>([&]() -> Result {
        if (LoggedUnattended(text)) {
            return dropped;
        }
        answering_(true);
        struct EndAnswering {
            std::function<void(bool)>& answering;
            ~EndAnswering() { answering(false); }
        } end{answering_};
        const Result result = ask();
        // A quit that came while the box was up closed it: it may never have been read.
        LoggedUnattended(text);
        return result;
    });
    return answer.value_or(dropped);
}

bool QueuedUserMessages::LoggedUnattended(std::string_view text) const {
    if (!unattended_ || !unattended_()) {
        return false;
    }
    qWarning().noquote() << ToQt(text);
    return true;
}

}  // namespace telvar::gui
