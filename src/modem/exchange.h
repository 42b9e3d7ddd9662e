#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "link/modem_operation.h"

namespace telvar {

// One exchange of a modem operation: the text goes out as it is, the fixed wait passes with a
// progress step, and whatever has arrived by then is the reply (an "ERROR" in it sets the
// operation's error flag).
inline std::string Exchange(ModemOperation& operation, std::string_view text,
                            std::chrono::milliseconds wait) {
    operation.SendAndStep(text, wait);
    return operation.ReadReply();
}

}  // namespace telvar
