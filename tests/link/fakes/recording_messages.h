#pragma once

#include <deque>
#include <string>

#include "fakes/event_log.h"
#include "pages/user_messages.h"

namespace telvar::testing {

// Logs "message <text>" (with " [stop]" and the like for an icon) and "question <text>";
// questions take the queued answers, No when none is left.
class RecordingMessages : public UserMessages {
public:
    explicit RecordingMessages(EventLog& log) : log_(log) {}
    void ShowMessage(std::string_view text, MessageIcon icon) override;
    bool AskYesNo(std::string_view question) override;

    std::vector<std::string> shown;
    std::deque<bool> answers;

private:
    EventLog& log_;
};

}  // namespace telvar::testing
