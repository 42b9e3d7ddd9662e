#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvar {

// Why a setting's value could not be read from the modem.
enum class Unread {
    kNotListed,        // the modem's answer does not show it
    kNoAnswer,         // the modem gave no answer to "AT&V"
    kCutOff,           // the answer was cut off, so nothing in it counts
    kUncertainForm,    // the answer is in a form that cannot be read for certain
    kUsersOwnCommand,  // the user's own command may set anything
    kHeldOtherwise,    // the modem holds something no configuration can hold (see heldOtherwise)
    kNotInUse,         // the modem's own settings leave it unused (rings with auto-answer off)
    kNotReported,      // this model does not report it (a TELVAR-3's RS422/RS485 mode)
    kNotKept,          // the modem does not keep it (the description, the COM port's number)
};

// "not listed", "no answer to AT&V", ...: the reason in the words messages use.
std::string_view UnreadText(Unread why);

// A setting's label and why it was not read or checked, in the words messages use.
struct LabelledReason {
    std::string label;
    std::string reason;
};

// "First Phone #, Second Phone # (not listed); User-Defined "AT" String (the user's own
// command)": the labels grouped by their reason, in the order the reasons first come.
std::string LabelsByReason(const std::vector<LabelledReason>& settings);

// One setting as the modem holds it: its value in the configuration's own terms, or why that
// could not be read.
template <class T>
struct SettingReading {
    std::optional<T> value;
    Unread why = Unread::kNotListed;  // when there is no value
    // With kHeldOtherwise: what the modem holds, in the words of the setting's page but without
    // the unit ("&K5", "2400 to 9600", "7").
    std::string heldOtherwise;

    static SettingReading Read(T v) { return {std::move(v), Unread::kNotListed, {}}; }
    static SettingReading Not(Unread reason) { return {std::nullopt, reason, {}}; }
    static SettingReading Otherwise(std::string held) {
        return {std::nullopt, Unread::kHeldOtherwise, std::move(held)};
    }
    bool operator==(const SettingReading&) const = default;
};

}  // namespace telvar
