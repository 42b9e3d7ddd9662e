#pragma once

#include <string_view>

namespace telvar {

enum class MessageIcon {
    kNone,
    kStop,
    kExclamation,
    kInformation,
    kQuestion,
};

// Modal message boxes, captioned with the application's title. A call returns once the user has
// answered, so the operation that asks goes on only afterwards.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    // A box with an OK button.
    virtual void ShowMessage(std::string_view text, MessageIcon icon = MessageIcon::kNone) = 0;
    // A box with Yes and No; true for Yes.
    virtual bool AskYesNo(std::string_view question) = 0;
};

}  // namespace telvar
