#pragma once

#include <string>
#include <string_view>

namespace telvar {

// The command box holds upper case only, whether typed or listed. Latin-1 letters are raised
// too; the sharp s and y with diaeresis have no upper case in Latin-1 and stay.
std::string UpperCaseCommand(std::string_view text);

// Nothing to send: an empty box, or the separator between the templates and the history.
bool IsSendable(std::string_view text);

// A template entry carries its description after " - ("; only the command before it is sent.
std::string_view CommandOfEntry(std::string_view text);

}  // namespace telvar
