#pragma once

#include <iosfwd>

#include "pages/user_messages.h"

namespace telvar::cli {

// Message boxes on a console: a message goes to out exactly as the box would show it (on a
// terminal with the modem's control characters shown as \xNN), followed by a line end; a question
// goes to err and takes its answer from a line of in ("y" or "yes" for Yes; anything else, or no
// input at all, is No).
class ConsoleUserMessages : public UserMessages {
public:
    ConsoleUserMessages(std::ostream& out, std::ostream& err, std::istream* in)
        : out_(out), err_(err), in_(in) {}
    void ShowMessage(std::string_view text, MessageIcon icon) override;
    bool AskYesNo(std::string_view question) override;

private:
    std::ostream& out_;
    std::ostream& err_;
    std::istream* in_;
};

}  // namespace telvar::cli
