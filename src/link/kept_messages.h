#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/user_messages.h"

namespace telvar {

// The texts one a line, without a line end after the last.
inline std::string JoinedLines(const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& line : texts) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

// Keeps an inner run's message boxes from the user, for an operation whose closing message is
// its own: the inner run's failure becomes part of it. A question is answered No.
class KeptMessages : public UserMessages {
public:
    void ShowMessage(std::string_view text, MessageIcon) override { shown.emplace_back(text); }
    bool AskYesNo(std::string_view) override { return false; }

    // Every message kept, one a line.
    std::string Joined() const { return JoinedLines(shown); }

    std::vector<std::string> shown;
};

}  // namespace telvar
