#pragma once

#include <string_view>

#include "pages/user_messages.h"

namespace telvar {

// Shows no box, for a run whose boxes are not the user's to see: an inner read whose failure
// becomes part of its caller's closing message, a dry run. The run's record keeps their texts.
// A question is answered No.
class UnseenMessages : public UserMessages {
public:
    void ShowMessage(std::string_view, MessageIcon) override {}
    bool AskYesNo(std::string_view) override { return false; }
};

}  // namespace telvar
