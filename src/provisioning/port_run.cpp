#include "provisioning/port_run.h"

#include <exception>
#include <sstream>
#include <utility>

#include "modem/check/check_verdict.h"
#include "modem/outcome_texts.h"
#include "provisioning/console_user_messages.h"
#include "provisioning/port_failure_hint.h"
#include "provisioning/port_tries.h"

namespace telvar::cli {
namespace {

// Messages that say, on err and before the message that closes a failed open, what the failure
// was and what to do next.
class HintedMessages : public UserMessages {
public:
    HintedMessages(UserMessages& inner, FailedPort port, std::ostream& err)
        : inner_(inner), port_(std::move(port)), err_(err) {}

    void ShowMessage(std::string_view text, MessageIcon icon) override {
        inner_.ShowMessage(text, icon);
    }
    // Says on err what the failure to open was and what to do next, once, before the message
    // that closes the run shows.
    void HintOpenFailure(const COXSerialCommException& failure) {
        if (!hinted_) {
            hinted_ = true;
            if (const auto hint = OpenFailureHint(failure, port_)) {
                err_ << *hint << "\n" << std::flush;
            }
        }
    }
    bool AskYesNo(std::string_view question) override { return inner_.AskYesNo(question); }

private:
    UserMessages& inner_;
    FailedPort port_;
    std::ostream& err_;
    bool hinted_ = false;
};

}  // namespace

std::string OutcomeText(const PortOutcome& outcome) {
    return OutcomeWordOf(outcome, outcome.succeeded);
}

PortOutcome RunOnPort(Configuration& configuration, const NamedPort& port,
                      const PortOperation& operation, const PortLine& line,
                      ProgressWindowFactory& progress, const PortConsole& console) {
    PortOutcome outcome;
    std::ostringstream unseen;
    std::ostringstream keptErr;
    std::ostream& out = console.out != nullptr ? *console.out : unseen;
    std::ostream& err = console.err != nullptr ? *console.err : keptErr;
    ConsoleUserMessages shown(out, err, nullptr);
    HintedMessages messages(shown, {port.name, port.option, line.device, line.deviceServer}, err);
    ModemSeams seams{line.makePort, line.clock, progress, messages};
    seams.openFailed = [&messages](const COXSerialCommException& failure) {
        messages.HintOpenFailure(failure);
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
        err << "telvar-cli: " << failure.what() << "\n";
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
