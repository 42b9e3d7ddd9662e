#include "modem/check_verdict.h"

namespace telvar {
namespace {

std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        text += (text.empty() ? "" : ", ") + key;
    }
    return text;
}

}  // namespace

CheckVerdict CheckVerdictOf(const WriteCheckResult& result) {
    if (!result.readBackSucceeded) {
        return {result.failure, MessageIcon::kExclamation};
    }
    const WriteCheck& check = result.check;
    if (check.differences.empty() && check.notChecked.empty()) {
        return {std::string(kModemHoldsConfigurationMessage), MessageIcon::kInformation};
    }
    std::string text = check.differences.empty()
                           ? "The modem holds this configuration as far as it lists it."
                           : "The modem does not hold this configuration:";
    for (const CheckDifference& difference : check.differences) {
        text += "\n" + FormatDifference(difference);
    }
    if (!check.notChecked.empty()) {
        text += "\nNot checked: " + Joined(check.notChecked);
    }
    return {text, MessageIcon::kExclamation};
}

bool CheckModemConfiguration(const CModemWizardApp& app, const ModemSeams& seams) {
    const CheckVerdict verdict = CheckVerdictOf(RunWriteCheck(app, seams));
    seams.messages.ShowMessage(verdict.text, verdict.icon);
    return verdict.icon == MessageIcon::kInformation;
}

}  // namespace telvar
