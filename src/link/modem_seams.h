#pragma once

#include <functional>
#include <memory>

#include "link/clock.h"
#include "link/progress_window.h"
#include "pages/user_messages.h"
#include "serial/serial_comm_exception.h"
#include "serial/serial_port.h"

namespace telvar {

// Makes the closed port an operation opens. The front end decides what lies behind it: a
// termios device, or the in-process simulated modem.
using SerialPortFactory = std::function<std::unique_ptr<SerialPort>()>;

// Everything a modem operation needs from outside: the port, the clock for its fixed waits, the
// progress window and the message boxes. Front ends and tests supply their own.
struct ModemSeams {
    SerialPortFactory makePort;
    Clock& clock;
    ProgressWindowFactory& progress;
    UserMessages& messages;
    // Told when the port fails to open, before the message that says so shows; a front end that
    // says more about such a failure says it here.
    std::function<void(const COXSerialCommException&)> openFailed = {};
};

}  // namespace telvar
