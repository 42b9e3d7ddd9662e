#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "link/modem_seams.h"
#include "modem/operation_outcome.h"
#include "pages/configuration.h"
#include "provisioning/port_list.h"
#include "provisioning/run_plan.h"

namespace telvar::cli {

// Where a read-back or a read saves what it read: a file, a folder with a file per port, a
// stream (standard output, for "--save -") or nowhere.
struct SaveTarget {
    std::optional<std::string> file;
    std::optional<std::string> folder;
    std::ostream* stream = nullptr;
};

// The verbs that talk to a modem, each with what it needs beyond the port's configuration.
struct VerifyVerb {};
struct WriteVerb {
    bool check = false;   // a read-back compared with the configuration follows the write
    bool strict = false;  // the port then fails unless the check proves every setting
};
struct ReadBackVerb {
    SaveTarget save;
};
struct ReadVerb {
    SaveTarget save;
};
struct CheckVerb {
    bool strict = false;
};

// What a verb runs on each port, on that port's own configuration.
using PortOperation = std::variant<VerifyVerb, WriteVerb, ReadBackVerb, ReadVerb, CheckVerb>;

// What the operation did on one port, and whether the port passed: the operation succeeded,
// its check proved enough and what it read was saved.
struct PortResult {
    OperationOutcome outcome;
    bool succeeded = false;
};

// As reports name the verb: "write", "check", ...
std::string_view VerbName(const PortOperation& operation);
// What the verb did to a port it succeeded on, for a run's summary: "written", "checked", ...
std::string_view DoneWord(const PortOperation& operation);
// Whether a port fails unless its check proves every setting.
bool StrictCheck(const PortOperation& operation);
// The line settings the operation opens its port with first, on the configuration's kind of
// modem.
COXSerialCommConfig FirstLineSettings(const PortOperation& operation,
                                      const Configuration& configuration);
// The fixed waits the operation (and its check) takes on the configuration's kind of modem.
RunPlan PlanOf(const PortOperation& operation, const Configuration& configuration);

// Runs the operation on the port, then its check or its saving; err takes what the run has to
// say beyond its messages (a file that could not be saved).
// The configuration then holds what the run learnt: the self-dial firmware version, the
// settings read.
PortResult RunOperation(const PortOperation& operation, Configuration& configuration,
                        const NamedPort& port, const ModemSeams& seams, std::ostream& err);

}  // namespace telvar::cli
