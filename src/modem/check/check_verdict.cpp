#include "modem/check/check_verdict.h"

#include <array>
#include <utility>
#include <vector>

#include "modem/operation_outcome.h"

namespace telvar {
namespace {

constexpr std::array<std::pair<CheckOutcome, std::string_view>, 5> kWords = {{
    {CheckOutcome::kChecked, "checked"},
    {CheckOutcome::kPartlyChecked, "partly checked"},
    {CheckOutcome::kDiffers, "differs"},
    {CheckOutcome::kNotChecked, "not checked"},
    {CheckOutcome::kFailed, "failed"},
}};

// Why nothing could be read: the first reason that is not the user's own command.
Unread WhyNothingRead(const WriteCheck& check) {
    for (const UncheckedSetting& setting : check.notChecked) {
        if (setting.why != Unread::kUsersOwnCommand) {
            return setting.why;
        }
    }
    return Unread::kNotListed;
}

std::string NothingReadText(Unread why) {
    switch (why) {
        case Unread::kNoAnswer:
            return "the modem gave no answer to AT&V";
        case Unread::kCutOff:
            return "the modem's answer to AT&V was cut off";
        case Unread::kUncertainForm:
            return "the modem's answer to AT&V is in a form that cannot be read for certain";
        default:
            return "the modem's answer to AT&V lists none of the settings written";
    }
}

std::string NotCheckedText(const std::vector<UncheckedSetting>& notChecked) {
    std::vector<LabelledReason> reasons;
    for (const UncheckedSetting& setting : notChecked) {
        reasons.push_back({setting.label, std::string(UnreadText(setting.why))});
    }
    return LabelsByReason(reasons);
}

}  // namespace

CheckOutcome OutcomeOf(const WriteCheckResult& result) {
    const WriteCheck& check = result.check;
    if (!result.readBackSucceeded) {
        return CheckOutcome::kFailed;
    }
    if (!check.differences.empty()) {
        return CheckOutcome::kDiffers;
    }
    if (check.notChecked.empty()) {
        return CheckOutcome::kChecked;
    }
    return check.checked.empty() ? CheckOutcome::kNotChecked : CheckOutcome::kPartlyChecked;
}

std::string_view OutcomeWord(CheckOutcome outcome) {
    for (const auto& [named, word] : kWords) {
        if (named == outcome) {
            return word;
        }
    }
    return {};
}

std::optional<CheckOutcome> OutcomeNamed(std::string_view word) {
    for (const auto& [outcome, named] : kWords) {
        if (named == word) {
            return outcome;
        }
    }
    return std::nullopt;
}

bool OutcomePasses(CheckOutcome outcome, bool strict) {
    switch (outcome) {
        case CheckOutcome::kChecked:
            return true;
        case CheckOutcome::kPartlyChecked:
        case CheckOutcome::kNotChecked:
            return !strict;
        case CheckOutcome::kDiffers:
        case CheckOutcome::kFailed:
            break;
    }
    return false;
}

CheckVerdict CheckVerdictOf(const WriteCheckResult& result) {
    const WriteCheck& check = result.check;
    std::string text;
    switch (OutcomeOf(result)) {
        case CheckOutcome::kFailed:
            return {"Check failed: " + result.failure, MessageIcon::kExclamation};
        case CheckOutcome::kChecked:
            return {"Checked: the modem holds this configuration.", MessageIcon::kInformation};
        case CheckOutcome::kNotChecked:
            return {"Not checked: " + NothingReadText(WhyNothingRead(check)) + ".",
                    MessageIcon::kExclamation};
        case CheckOutcome::kPartlyChecked:
            text = "Partly checked: the modem holds this configuration as far as it could be read.";
            break;
        case CheckOutcome::kDiffers:
            text = "Differs: the modem does not hold this configuration.";
            break;
    }
    for (const CheckDifference& difference : check.differences) {
        text += "\n" + FormatDifference(difference);
    }
    if (!check.notChecked.empty()) {
        text += "\nNot checked: " + NotCheckedText(check.notChecked);
    }
    return {text, MessageIcon::kExclamation};
}

CheckVerdict AuditVerdictOf(const OperationOutcome& audit) {
    CheckVerdict verdict = CheckVerdictOf(audit.check.value_or(WriteCheckResult{}));
    if (!audit.identification.empty()) {
        verdict.text = audit.identification + "\n" + verdict.text;
    }
    return verdict;
}

bool ProvesEverySetting(const OperationOutcome& outcome) {
    return outcome.Succeeded() && outcome.check &&
           OutcomeOf(*outcome.check) == CheckOutcome::kChecked;
}

OperationOutcome CheckModemConfiguration(const Configuration& configuration,
                                         const ModemSeams& seams) {
    OperationOutcome outcome = AuditModem(configuration, seams);
    const CheckVerdict verdict = AuditVerdictOf(outcome);
    seams.messages.ShowMessage(verdict.text, verdict.icon);
    outcome.notices.push_back(verdict.text);
    return outcome;
}

}  // namespace telvar
