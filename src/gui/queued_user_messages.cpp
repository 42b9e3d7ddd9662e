#include "gui/queued_user_messages.h"

#include "gui/gui_thread_bridge.h"

namespace telvar::gui {

QueuedUserMessages::QueuedUserMessages(GuiThreadBridge& bridge, UserMessages& target,
                                       std::function<void(bool)> answering)
    : bridge_(bridge), target_(target), answering_(std::move(answering)) {}

void QueuedUserMessages::ShowMessage(std::string_view text, MessageIcon icon) {
    Ask<bool>(
        [&] {
            target_.ShowMessage(text, icon);
            return true;
        },
        true);
}

bool QueuedUserMessages::AskYesNo(std::string_view question) {
    return Ask<bool>([&] { return target_.AskYesNo(question); }, false);
}

template <class Result>
Result QueuedUserMessages::Ask(const std::function<Result()>& ask, Result dropped) {
    const std::optional<Result> answer = bridge_.Call<Result>([&] {
        answering_(true);
        struct EndAnswering {
            std::function<void(bool)>& answering;
            ~EndAnswering() { answering(false); }
        } end{answering_};
        return ask();
    });
    return answer.value_or(dropped);
}

}  // namespace telvar::gui
