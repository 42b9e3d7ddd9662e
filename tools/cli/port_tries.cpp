#include "port_tries.h"

#include <string>

namespace telvar::cli {

PortOutcome RunWithRetries(Configuration& configuration, const NamedPort& port,
                           const PortOperation& operation, const PortLine& line,
                           ProgressWindowFactory& progress, const PortRetries& retries,
                           const PortConsole& console) {
    const int most = retries.retries + 1;
    std::string earlier;
    for (int attempt = 1;; ++attempt) {
        if (line.note && most > 1) {
            line.note("try " + std::to_string(attempt) + " of at most " + std::to_string(most));
        }
        const auto started = std::chrono::system_clock::now();
        PortOutcome outcome = RunOnPort(configuration, port, operation, line, progress, console);
        outcome.tries = attempt;
        if (retries.tryEnded) {
            retries.tryEnded(outcome, started);
        }
        const bool stopping = retries.stopping && retries.stopping();
        if (outcome.succeeded || !outcome.curableCause || attempt == most || stopping) {
            outcome.errors = earlier + outcome.errors;
            return outcome;
        }
        earlier += outcome.errors + "telvar-cli: try " + std::to_string(attempt) + " failed (" +
                   *outcome.curableCause + "); trying again in " +
                   std::to_string(kPauseBeforeRetry.count()) + " s\n";
        if (retries.showPause) {
            retries.showPause("Trying again in " + std::to_string(kPauseBeforeRetry.count()) +
                              " s...");
        }
        line.clock.Sleep(kPauseBeforeRetry);
    }
}

}  // namespace telvar::cli
