#pragma once

#include <string>
#include <string_view>

#include "link/modem_detection.h"

namespace telvar {

// The closing message of a run that refuses the modem it found. When no microcontroller
// answered at all, the refusal alone reads as a modem of the wrong type, so a line below it says
// that nothing answered on portName and what to look at; nothing more is sent to the modem.
std::string RefusalMessage(std::string_view refusal, DetectedKind detected,
                           std::string_view portName);

}  // namespace telvar
