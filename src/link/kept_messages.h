#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/user_messages.h"

namespace telvar {

// Keeps an inner run's message boxes from the user, for an operation whose closing message is
// its own: the inner run's failure becomes part of it. A question is answered No.
class KeptMessages : public UserMessages {
public:
    void ShowMessage(std::string_view text, MessageIcon) override { shown.emplace_back(text); }
    bool AskYesNo(std::string_view) override { return false; }

    // Every message kept, one a line.
    std::string Joined() const {
        std::string text;
        for (const std::string& message : shown) {
            text += (text.empty() ? "" : "\n") + message;
        }
        return text;
    }

    std::vector<std::string> shown;
};

}  // namespace telvar
