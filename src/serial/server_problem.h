#pragma once

#include <chrono>
#include <string>

#include "serial/serial_comm_exception.h"

namespace telvar {

// What went wrong with a device server: its kind, and what the message needs besides.
struct ServerProblem {
    PortFailureKind kind = PortFailureKind::kNone;
    // What the server said when it turned the connection away (kBusyServer); why it cannot be
    // reached (kNotFound, kOther, and kNoAnswer when nothing waited); the setting refused, as
    // the message says it (kBadSetting).
    std::string particulars = {};
    // How long the server was waited for (kNoAnswer).
    std::chrono::milliseconds waited{0};
};

// What the message says of the server, after its name: "refused the connection", "did not
// answer within 5 s", "is in use by another client ("Port already in use")".
std::string ServerProblemText(const ServerProblem& problem);

// "did not answer within 5 s", said of a server that kept silent for waited.
std::string NoAnswerWithin(std::chrono::milliseconds waited);

}  // namespace telvar
