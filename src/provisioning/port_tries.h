#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "link/run_record.h"

#include "provisioning/port_run.h"

namespace telvar::cli {

inline constexpr std::chrono::seconds kPauseBeforeRetry{2};

// How a port is tried again: how many more times at most, who hears of every try as it ends
// (with the wall-clock time it began), and where the pause before a new try is shown.
struct PortRetries {
    int retries = 0;
    std::function<void(const PortOutcome&, std::chrono::system_clock::time_point started)>
        tryEnded = {};
    std::function<void(std::string_view caption)> showPause = {};
    // Whether the program is to end: no further try starts.
    std::function<bool()> stopping = {};
};

// Why another try may succeed where a failed run did not, or nothing when it would fail the same
// way: the port or its device server was busy, the server refused the connection, the line had
// errors or dropped, or nothing answered at all. Decided by how the run ended: a failed open by
// its kind, any other failure by the gravest kind of port failure the run met, the same on every
// kind of port. A modem that answered clearly (of another type, refusing a record) answers the
// same way again; a run that was done needs no other try.
std::optional<std::string> RetryCause(const RunRecord& outcome);

// Runs the operation on the port as RunOnPort does and, while it fails for a cause another try
// may cure, again after kPauseBeforeRetry on the line's clock, up to retries more times. Every
// try goes to the line's transcript note. The outcome is the last try's, counting the tries,
// with the earlier tries' errors and the reason each was tried again before its own.
PortOutcome RunWithRetries(Configuration& configuration, const NamedPort& port,
                           const PortOperation& operation, const PortLine& line,
                           ProgressWindowFactory& progress, const PortRetries& retries,
                           const PortConsole& console = {});

}  // namespace telvar::cli
