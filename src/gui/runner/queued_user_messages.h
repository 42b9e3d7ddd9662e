#pragma once

#include <functional>

#include "pages/user_messages.h"

namespace telvar::gui {

class GuiThreadBridge;

// The message boxes of an operation on a worker thread: each box is shown by target on the GUI
// thread while the worker waits for the answer. answering is told, on the GUI thread, when a
// box is about to show (true) and when it was answered (false). A box the bridge dropped counts
// as answered with OK, or No.
//
// Once unattended says so (asked on the GUI thread before each box), nobody is there to answer:
// the box is not shown, its text goes to the program's log, and it counts as answered with OK,
// or No. A box that was up when that came goes to the log as well.
class QueuedUserMessages : public UserMessages {
public:
    QueuedUserMessages(GuiThreadBridge& bridge, UserMessages& target,
                       std::function<void(bool answering)> answering,
                       std::function<bool()> unattended = {});

    void ShowMessage(std::string_view text, MessageIcon icon) override;
    bool AskYesNo(std::string_view question) override;

private:
    template <class Result>
    Result Ask(std::string_view text, const std::function<Result()>& ask, Result dropped);
    // Logs text when nobody is there to read it; true then.
    bool LoggedUnattended(std::string_view text) const;

    GuiThreadBridge& bridge_;
    UserMessages& target_;
    std::function<void(bool)> answering_;
    std::function<bool()> unattended_;
};

}  // namespace telvar::gui
