#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/modem_seams.h"
#include "modem/modem_audit.h"
#include "modem/modem_reading.h"
#include "modem/write_check.h"
#include "modem_facts.h"
#include "pages/configuration.h"
#include "port_list.h"

namespace telvar::cli {

// What a verb runs on each port, on that port's own configuration.
struct PortOperation {
    std::string_view verb;  // as reports name it: "write", "check", ...
    std::function<bool(Configuration&, const ModemSeams&)> run;
    // Instead of run on several ports: reads the modem into the port's configuration, which then
    // holds what it read; the port succeeds as the reading did.
    std::function<ModemReading(Configuration&, const ModemSeams&)> read;
    // Instead of run: compares the modem with the port's configuration without writing. The
    // audit is the port's check; a read that failed is the operation's failure.
    std::function<ModemAudit(const Configuration&, const ModemSeams&)> audit;
    // After a successful run: false when it failed, having said why on err.
    std::function<bool(Configuration&, const NamedPort&, std::ostream& err)> afterwards;
    // After a successful run, on the same line; the port then succeeds as the outcome passes.
    std::function<WriteCheckResult(const Configuration&, const ModemSeams&)> check;
    bool strictCheck = false;
};

// Where a port's run talks to its modem: the port and the clock of its waits, and where a note
// for the port's transcript goes (nowhere when empty).
struct PortLine {
    SerialPortFactory makePort;
    Clock& clock;
    std::function<void(std::string_view)> note = {};
};

struct PortOutcome {
    std::string port;
    std::optional<std::string> device;
    bool succeeded = false;
    std::string message;  // every message the run showed, each ending in a line end
    std::string errors;   // what the run had to say on standard error
    ModemFacts facts;
    std::optional<WriteCheckResult> check;
    std::optional<ModemReading> reading;
    std::chrono::milliseconds wallTime{0};
    // Why another try might succeed, when the operation failed for such a cause.
    std::optional<std::string> curableCause;
    int tries = 1;
};

// The port's outcome as reports name it: "succeeded" or "failed", or after a check what it
// proved ("checked", "partly checked", "differs", "not checked", "failed").
std::string OutcomeText(const PortOutcome& outcome);

// Runs the operation (then its check or afterwards) on one port with captured messages; a
// question is answered No, as on a console without input.
PortOutcome RunOnPort(Configuration& configuration, const NamedPort& port,
                      const PortOperation& operation, const PortLine& line,
                      ProgressWindowFactory& progress);

}  // namespace telvar::cli
