/*
 * Decides whether a failed run is worth repeating and repeats it within a limit. RunOnPort fills
 * an outcome's curableCause through RetryCause, and RunWithRetries reads that field to choose
 * between returning and pausing for another try. The same configuration object goes into each try,
 * so what one try learnt is there for the next.
 */
#include "provisioning/port_tries.h"

#include <algorithm>
#include <string>

namespace telvar::cli {
namespace {

// Why another try may succeed after a failure of this kind; nothing when it may not.
std::optional<std::string> RetryReason(PortFailureKind kind) {
    // MayPassOnAnotherTry has the say; the switch only supplies words, and a kind it does not list
    // reads as "no answer".
    if (!MayPassOnAnotherTry(kind)) {
        return std::nullopt;
    }
    switch (kind) {
        case PortFailureKind::kBusyLocal:
            return "the port was busy";
        case PortFailureKind::kBusyServer:
            return "the device server was busy";
        case PortFailureKind::kRefused:
            return "the device server refused the connection";
        case PortFailureKind::kLineError:
            return "errors on the line";
        case PortFailureKind::kHangUp:
            return "the line dropped";
        default:
            return "no answer";
    }
}

}  // namespace

std::optional<std::string> RetryCause(const RunRecord& outcome) {
    if (outcome.Succeeded()) {
        return std::nullopt;
    }
    // A port that failed to open is judged by that failure alone, without looking at the line's
    // record.
    if (outcome.kind == OutcomeKind::kPortFailure && outcome.openFailure) {
        return RetryReason(outcome.openFailure->kind);
    }
    std::vector<PortFailureKind> met = outcome.line.passed;
    // The failure that ended the run is added to those it got past, so that a hang-up met earlier
    // outranks a final lack of answer.
    if (outcome.endedBy) {
        met.push_back(outcome.endedBy->kind);
    }
    // The gravest failure the run met says why it failed.
    for (const PortFailureKind kind :
         {PortFailureKind::kHangUp, PortFailureKind::kLineError, PortFailureKind::kNoAnswer}) {
        if (std::find(met.begin(), met.end(), kind) != met.end()) {
            return RetryReason(kind);
        }
    }
    if (!outcome.line.heard) {
        return RetryReason(PortFailureKind::kNoAnswer);
    }
    return std::nullopt;
}

PortOutcome RunWithRetries(Configuration& configuration, const NamedPort& port,
                           const PortOperation& operation, const PortLine& line,
                           ProgressWindowFactory& progress, const PortRetries& retries,
                           const PortConsole& console) {
    // The first try is not a retry: with retries at 2 there are at most 3 tries, and with 0 just
    // one, which gets no "try" note.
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
        // RunOnPort sets curableCause only when the operation itself failed. A port that fails
        // over its check's verdict or an unsaved file therefore has none and is not tried again.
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
