#include "port_run.h"

#include <exception>
#include <sstream>

#include "console_user_messages.h"

namespace telvar::cli {
namespace {

bool RunAll(CModemWizardApp& app, const NamedPort& port, const PortOperation& operation,
            const ModemSeams& seams, std::ostream& err, PortOutcome& outcome) {
    if (!operation.run(app, seams)) {
        return false;
    }
    if (operation.check) {
        outcome.check = operation.check(app, seams);
        if (!outcome.check->Clean()) {
            return false;
        }
    }
    return !operation.afterwards || operation.afterwards(app, port, err);
}

}  // namespace

PortOutcome RunOnPort(CModemWizardApp& app, const NamedPort& port, const PortOperation& operation,
                      const PortLine& line, ProgressWindowFactory& progress) {
    PortOutcome outcome;
    outcome.port = port.name;
    std::ostringstream out;
    std::ostringstream err;
    ConsoleUserMessages messages(out, err, nullptr);
    std::string reads;
    const ModemSeams seams{RecordReads(line.makePort, reads), line.clock, progress, messages};
    const auto start = std::chrono::steady_clock::now();
    // A run on one port must never take the others down with it.
    try {
        outcome.succeeded = RunAll(app, port, operation, seams, err, outcome);
    } catch (const std::exception& failure) {
        err << "telvar-cli: " << failure.what() << "\n";
    } catch (...) {
        err << "telvar-cli: the run on " << port.name << " ended with an unknown failure\n";
    }
    outcome.wallTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    outcome.message = out.str();
    outcome.errors = err.str();
    outcome.facts = ObservedModemFacts(reads, outcome.message);
    return outcome;
}

}  // namespace telvar::cli
