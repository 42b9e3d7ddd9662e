#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/modem_seams.h"
#include "modem/operation_outcome.h"
#include "pages/configuration.h"
#include "provisioning/port_list.h"
#include "provisioning/port_operation.h"

namespace telvar::cli {

// Where a port's run talks to its modem: the port and the clock of its waits, where a note
// for the port's transcript goes (nowhere when empty), the device the port stands for when it
// is known, and whether that is a device server's port.
struct PortLine {
    SerialPortFactory makePort;
    Clock& clock;
    std::function<void(std::string_view)> note = {};
    std::optional<std::string> device = {};
    bool deviceServer = false;
};

// Where a port's run shows its messages and says what went wrong: straight on the console as
// it goes (a run that shows one port as the wizard would), or, when the streams are null, kept
// in the outcome for the run's end.
struct PortConsole {
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
};

// What a port's run came to: the operation's outcome, whether the port passed, and what the
// run had to say on standard error (empty when it went straight to the console).
struct PortOutcome : OperationOutcome {
    std::string port;
    std::optional<std::string> device;
    bool succeeded = false;
    std::string errors;
    std::chrono::milliseconds wallTime{0};
    // Why another try might succeed, when the operation failed for such a cause.
    std::optional<std::string> curableCause;
    int tries = 1;
};

// The port's outcome as reports name it: "succeeded" or "failed", or after a check what it
// proved ("checked", "partly checked", "differs", "not checked", "failed").
std::string OutcomeText(const PortOutcome& outcome);

// Runs the operation (then its check or its saving) on one port, its messages kept or shown on
// the console; a question is answered No, as on a console without input.
PortOutcome RunOnPort(Configuration& configuration, const NamedPort& port,
                      const PortOperation& operation, const PortLine& line,
                      ProgressWindowFactory& progress, const PortConsole& console = {});

}  // namespace telvar::cli
