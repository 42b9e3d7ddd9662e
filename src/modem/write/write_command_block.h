#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "link/modem_operation.h"
#include "pages/configuration.h"

namespace telvar {

inline constexpr std::string_view kConfigurationFailedMessage =
    "ERROR: Modem configuration was unsuccessful.";

// "ERROR(n): Modem configuration was unsuccessful.", the general-purpose branch's messages.
std::string NumberedConfigurationError(int n);

// The waits and checks of the command block in one branch. The general-purpose modem is
// driven at the COM page's rate and checked line by line; behind a microcontroller the line runs
// at 9600 bit/s and only the error flag is checked, after the last line.
struct CommandBlockColumn {
    std::chrono::milliseconds lineWait;     // after most lines
    std::chrono::milliseconds resetPause;   // after the factory reset's answer
    std::chrono::milliseconds versionWait;  // after "ATI3"
    std::chrono::milliseconds storeWait;    // after "AT&W0"
    bool checksEachReply;
};

// W = 40 x BaudDelayFactor + 750 ms after most lines, 40 x factor + 500 ms after "ATI3".
CommandBlockColumn GeneralPurposeColumn(unsigned delayFactor);
// 250 ms after most lines; storeWait after "AT&W0".
CommandBlockColumn MicrocontrollerColumn(std::chrono::milliseconds storeWait);

// Sends "+++", the factory reset, "ATI3", the two stored numbers, the modem options, the
// modulation, the user's command and "AT&W0", each line built just before it goes out. True when
// every check passed; otherwise the failure's message has been shown and the run abandoned.
// Port failures are thrown.
bool RunCommandBlock(ModemOperation& operation, const Configuration& configuration,
                     const CommandBlockColumn& column);

}  // namespace telvar
