#include "port_run.h"

#include <exception>
#include <sstream>
#include <utility>

#include "console_user_messages.h"
#include "line_record.h"
#include "modem/check_verdict.h"
#include "provisioning/batch_report.h"

namespace telvar::cli {

std::string OutcomeText(const PortOutcome& outcome) {
    if (outcome.check) {
        return std::string(OutcomeWord(OutcomeOf(*outcome.check)));
    }
    return std::string(outcome.succeeded ? kSucceededOutcome : kFailedOutcome);
}

PortOutcome RunOnPort(Configuration& configuration, const NamedPort& port,
                      const PortOperation& operation, const PortLine& line,
                      ProgressWindowFactory& progress, const PortConsole& console) {
    PortOutcome outcome;
    outcome.port = port.name;
    std::ostringstream keptOut;
    std::ostringstream keptErr;
    std::ostream& out = console.out != nullptr ? *console.out : keptOut;
    std::ostream& err = console.err != nullptr ? *console.err : keptErr;
    ConsoleUserMessages messages(out, err, nullptr);
    LineRecord record;
    const ModemSeams seams{RecordLine(line.makePort, record), line.clock, progress, messages};
    const auto start = std::chrono::steady_clock::now();
    bool operationFailed = false;
    // A run on one port must never take the others down with it.
    try {
        PortResult result = RunOperation(operation, configuration, port, seams, err);
        outcome.succeeded = result.succeeded;
        operationFailed = result.operationFailed;
        outcome.check = std::move(result.check);
        outcome.reading = std::move(result.reading);
    } catch (const std::exception& failure) {
        err << "telvar-cli: " << failure.what() << "\n";
    } catch (...) {
        err << "telvar-cli: the run on " << port.name << " ended with an unknown failure\n";
    }
    outcome.wallTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    outcome.message = keptOut.str();
    outcome.errors = keptErr.str();
    outcome.facts = ObservedModemFacts(record.reads, outcome.message);
    if (operationFailed) {
        outcome.curableCause = CurableCause(record);
    }
    return outcome;
}

}  // namespace telvar::cli
