/*
 * Puts into words why settings could not be read. UnreadText names a single reason, and
 * LabelsByReason joins labels that share a reason into one line of text.
 */
#include "modem/listing/setting_reading.h"

#include <algorithm>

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
        case Unread::kNotInUse:
            return "not in use on the modem";
        case Unread::kNotReported:
            return "not reported by this model";
        case Unread::kNotKept:
            return "not kept by the modem";
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        case Unread::kHeldOtherwise:
            break;
    }
    return "held otherwise";
}

std::string LabelsByReason(const std::vector<LabelledReason>& settings) {
    std::vector<LabelledReason> groups;
    for (const LabelledReason& setting : settings) {
        // Reasons are compared as text. New groups go to the end, which keeps the order of first
        // appearance: A (x), B (y), C (x) becomes "A, C (x); B (y)". An empty list gives an empty
        // text.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const LabelledReason& g) {
            return g.reason == setting.reason;
        });
        if (group == groups.end()) {
            groups.push_back(setting);
        } else {
            group->label += ", " + setting.label;
        }
    }
    std::string text;
    for (const LabelledReason& group : groups) {
        text += (text.empty() ? "" : "; ") + group.label + " (" + group.reason + ")";
    }
    return text;
}

}  // namespace telvar
