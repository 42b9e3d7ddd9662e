#pragma once

#include <string>
#include <vector>

#include "pages/user_messages.h"

namespace telvar::testing {

// The message boxes a page model showed, in order; questions answer No.
class ShownMessages : public UserMessages {
public:
    struct Box {
        std::string text;
        MessageIcon icon;
        bool operator==(const Box&) const = default;
    };

    void ShowMessage(std::string_view text, MessageIcon icon) override {
        boxes.push_back({std::string(text), icon});
    }
    bool AskYesNo(std::string_view) override { return false; }

    std::vector<Box> boxes;
};

}  // namespace telvar::testing
