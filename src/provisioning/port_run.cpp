#include "provisioning/port_run.h"

#include <exception>
#include <sstream>
#include <utility>

#include "modem/check/check_verdict.h"
#include "provisioning/batch_report.h"
#include "provisioning/console_user_messages.h"
#include "provisioning/port_failure_hint.h"
#include "provisioning/port_tries.h"

namespace telvar::cli {
namespace {

// Messages that say, on err and before the message that closes a failed open, what the failure
// was and what to do next.
class HintedMessages : public UserMessages {
public:
    HintedMessages(UserMessages& inner, const OperationOutcome& outcome, FailedPort port,
                   std::ostream& err)
        : inner_(inner), outcome_(outcome), port_(std::move(port)), err_(err) {}

    void ShowMessage(std::string_view text, MessageIcon icon) override {
        if (outcome_.openFailure && !hinted_) {
            hinted_ = true;
            if (const auto hint = OpenFailureHint(*outcome_.openFailure, port_)) {
                err_ << *hint << "\n" << std::flush;
            }
        }
        inner_.ShowMessage(text, icon);
    }
    bool AskYesNo(std::string_view question) override { return inner_.AskYesNo(question); }

private:
    UserMessages& inner_;
    const OperationOutcome& outcome_;
    FailedPort port_;
    std::ostream& err_;
    bool hinted_ = false;
};

}  // namespace

std::string OutcomeText(const PortOutcome& outcome) {
    if (outcome.check && !outcome.lineError) {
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
    ConsoleUserMessages shown(out, err, nullptr);
    OperationOutcome observed;
    HintedMessages messages(shown, observed,
                            {port.name, port.option, line.device, line.deviceServer}, err);
    const ModemSeams seams{line.makePort, line.clock, progress, messages, &observed};
    const auto start = std::chrono::steady_clock::now();
    bool operationFailed = false;
    // A run on one port must never take the others down with it.
    try {
        PortResult result = RunOperation(operation, configuration, port, seams, err);
        outcome.succeeded = result.succeeded;
        operationFailed = result.operationFailed;
        outcome.check = std::move(result.check);
        outcome.reading = std::move(result.reading);
        outcome.lineError = std::move(result.lineError);
        // Shown as it goes, it follows the closing message now; kept, it follows the verdict.
        if (outcome.lineError && console.out != nullptr) {
            shown.ShowMessage(*outcome.lineError, MessageIcon::kNone);
        }
    } catch (const std::exception& failure) {
        err << "telvar-cli: " << failure.what() << "\n";
    } catch (...) {
        err << "telvar-cli: the run on " << port.name << " ended with an unknown failure\n";
    }
    outcome.wallTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    outcome.message = keptOut.str();
    outcome.errors = keptErr.str();
    outcome.facts = observed.detected;
    if (operationFailed) {
        outcome.curableCause = RetryCause(observed);
    }
    return outcome;
}

}  // namespace telvar::cli
