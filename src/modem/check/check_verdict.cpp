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
