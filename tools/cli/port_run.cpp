#include "port_run.h"

#include <exception>
#include <sstream>

#include "console_user_messages.h"
#include "line_record.h"
#include "modem/check_verdict.h"
#include "provisioning/batch_report.h"

namespace telvar::cli {
namespace {

// The operation itself; false when it failed.
bool RunOperation(Configuration& configuration, const PortOperation& operation,
                  const ModemSeams& seams, PortOutcome& outcome) {
    if (operation.read) {
        outcome.reading = operation.read(configuration, seams);
        return outcome.reading->succeeded;
    }
    if (operation.audit) {
        const ModemAudit audit = operation.audit(configuration, seams);
        outcome.check = audit.result;
        // How the modem named itself heads the verdict, as Verify Modem Status words it.
        if (!audit.identification.empty()) {
            seams.messages.ShowMessage(audit.identification, MessageIcon::kNone);
        }
        return audit.result.readBackSucceeded;
    }
    return operation.run(configuration, seams);
}

bool RunAll(Configuration& configuration, const NamedPort& port, const PortOperation& operation,
            const ModemSeams& seams, std::ostream& err, PortOutcome& outcome,
            bool& operationFailed) {
    if (!RunOperation(configuration, operation, seams, outcome)) {
        operationFailed = true;
        return false;
    }
    if (operation.check) {
        outcome.check = operation.check(configuration, seams);
    }
    if (outcome.check && !OutcomePasses(OutcomeOf(*outcome.check), operation.strictCheck)) {
        return false;
    }
    return !operation.afterwards || operation.afterwards(configuration, port, err);
}

}  // namespace

std::string OutcomeText(const PortOutcome& outcome) {
    if (outcome.check) {
        return std::string(OutcomeWord(OutcomeOf(*outcome.check)));
    }
    return std::string(outcome.succeeded ? kSucceededOutcome : kFailedOutcome);
}

PortOutcome RunOnPort(Configuration& configuration, const NamedPort& port,
                      const PortOperation& operation, const PortLine& line,
                      ProgressWindowFactory& progress) {
    PortOutcome outcome;
    outcome.port = port.name;
    std::ostringstream out;
    std::ostringstream err;
    ConsoleUserMessages messages(out, err, nullptr);
    LineRecord record;
    const ModemSeams seams{RecordLine(line.makePort, record), line.clock, progress, messages};
    const auto start = std::chrono::steady_clock::now();
    bool operationFailed = false;
    // A run on one port must never take the others down with it.
    try {
        outcome.succeeded =
            RunAll(configuration, port, operation, seams, err, outcome, operationFailed);
    } catch (const std::exception& failure) {
        err << "telvar-cli: " << failure.what() << "\n";
    } catch (...) {
        err << "telvar-cli: the run on " << port.name << " ended with an unknown failure\n";
    }
    outcome.wallTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    outcome.message = out.str();
    outcome.errors = err.str();
    outcome.facts = ObservedModemFacts(record.reads, outcome.message);
    if (operationFailed) {
        outcome.curableCause = CurableCause(record);
    }
    return outcome;
}

}  // namespace telvar::cli
