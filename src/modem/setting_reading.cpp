#include "modem/setting_reading.h"

namespace telvar {

std::string_view UnreadText(Unread why) {
    switch (why) {
        case Unread::kNotListed:
            return "not listed";
        case Unread::kNoAnswer:
            return "no answer to AT&V";
        case Unread::kCutOff:
            return "the answer to AT&V was cut off";
        case Unread::kUncertainForm:
            return "the answer to AT&V is in a form that cannot be read for certain";
        case Unread::kUsersOwnCommand:
            return "the user's own command";
        case Unread::kHeldOtherwise:
            break;
    }
    return "held otherwise";
}

}  // namespace telvar
