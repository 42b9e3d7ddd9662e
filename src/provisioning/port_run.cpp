#include "provisioning/port_run.h"

#include <exception>
#include <sstream>
#include <utility>

#include "link/port_failure_text.h"
#include "modem/outcome_texts.h"
#include "provisioning/console_user_messages.h"
#include "provisioning/port_failure_hint.h"
#include "provisioning/port_tries.h"

namespace telvar::cli {
std::string OutcomeText(const PortOutcome& outcome) {
    return OutcomeWordOf(outcome, outcome.succeeded);
}

PortOutcome RunOnPort(Configuration& configuration, const NamedPort& port,
                      const PortOperation& operation, const PortLine& line,
                      ProgressWindowFactory& progress, const PortConsole& console) {
    PortOutcome outcome;
    // A kept run shows nothing as it goes: its outcome's notices say it all at the run's end.
    std::ostringstream unseen;
    std::ostringstream keptErr;
    std::ostream& out = console.out != nullptr ? *console.out : unseen;
    std::ostream& err = console.err != nullptr ? *console.err : keptErr;
    ConsoleUserMessages shown(out, err, nullptr);
    ModemSeams seams{line.makePort, line.clock, progress, shown};
    // What a failure to open was and what to do next, once, on err before the message that
    // closes the run.
    const FailedPort failed{port.name, port.option, line.device, line.deviceServer};
    bool hinted = false;
    seams.openFailed = [&failed, &hinted, &err](const COXSerialCommException& failure) {
        if (std::exchange(hinted, true)) {
            return;
        }
        if (const auto hint = OpenFailureHint(failure, failed)) {
            err << *hint << "\n" << std::flush;
        }
    };
    const auto start = std::chrono::steady_clock::now();
    // A run on one port must never take the others down with it.
    try {
        PortResult result = RunOperation(operation, configuration, port, seams, err);
        static_cast<OperationOutcome&>(outcome) = std::move(result.outcome);
        outcome.succeeded = result.succeeded;
        // Shown as it goes, the line error follows the closing message; kept, it follows the
        // verdict.
        if (const auto lineError = LineErrorMessage(outcome); lineError && console.out != nullptr) {
            shown.ShowMessage(*lineError, MessageIcon::kNone);
        }
    } catch (const std::exception& failure) {
        err << "telvar-cli: " << EscapedFailureText(failure) << "\n";
    } catch (...) {
        err << "telvar-cli: the run on " << port.name << " ended with an unknown failure\n";
    }
    outcome.port = port.name;
    outcome.wallTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    outcome.errors = keptErr.str();
    if (!outcome.Succeeded()) {
        outcome.curableCause = RetryCause(outcome);
    }
    return outcome;
}

}  // namespace telvar::cli
