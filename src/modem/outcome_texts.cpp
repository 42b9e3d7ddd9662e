#include "modem/outcome_texts.h"

#include <vector>

#include "pages/configuration_differences.h"

#include "link/modem_operation.h"
#include "link/modem_version_text.h"
#include "link/modem_versions.h"
#include "link/port_failure_text.h"
#include "modem/check/check_verdict.h"
#include "modem/read/readback_sequence.h"
#include "modem/write/write_command_block.h"
#include "modem/write/write_detection_matrix.h"

namespace telvar {
namespace {

template <class Items, class Text>
std::string Joined(const Items& items, Text text) {
    std::string joined;
    for (const auto& item : items) {
        joined += (joined.empty() ? "" : "; ") + text(item);
    }
    return joined;
}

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

std::string Labels(const std::vector<ReadSetting>& settings) {
    std::string text;
    for (const ReadSetting& setting : settings) {
        text += (text.empty() ? "" : ", ") + setting.label;
    }
    return text;
}

std::string Reason(const UnreadSetting& setting) {
    return setting.why == Unread::kHeldOtherwise ? "the modem holds " + setting.modemValue
                                                 : std::string(UnreadText(setting.why));
}

std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A refusal alone reads as a modem of the wrong type, so when no microcontroller answered at all
// a line below it says that nothing answered on portName and what to look at.
std::string RefusalMessage(std::string_view refusal, DetectedKind detected,
                           std::string_view portName) {
    std::string message(refusal);
    if (detected == DetectedKind::kNone) {
        message += "\nNo microcontroller answered on ";
        message += portName;
        message +=
            ": the modem is a TELVAR-1, or it is not connected or not powered. Verify Modem Status "
            "tells which.";
    }
    return message;
}

std::string PortFailureMessage(const RunRecord& run) {
    const auto& failure = run.openFailure ? run.openFailure : run.endedBy;
    return failure ? PortFailureText(*failure, kOpenFailureTextCapacity) : std::string();
}

std::string WithMicrocontroller(std::string_view what, const ModemFacts& facts) {
    return std::string(what) + "\nMicrocontroller version: " + facts.microcontroller.value_or("");
}

}  // namespace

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

std::string ModemReadingSummary(const ModemReading& reading) {
    if (!reading.succeeded) {
        return reading.failure;
    }
    std::string text = reading.identification;
    text += (text.empty() ? "" : "\n") + std::string("Read from the modem: ") +
            Labels(reading.read) + ".";
    if (!reading.notRead.empty()) {
        std::vector<LabelledReason> reasons;
        for (const UnreadSetting& setting : reading.notRead) {
            reasons.push_back({setting.label, Reason(setting)});
        }
        text += "\nNot read: " + LabelsByReason(reasons) + ".";
    }
    return text;
}

std::string IdentificationText(const ModemFacts& facts) {
    if (!facts.modem) {
        return std::string(kNoModemMessage);
    }
    if (*facts.modem == "TELVAR-1") {
        return "General purpose modem detected.\nModem Firmware version: " +
               facts.firmware.value_or("");
    }
    const DetectedKind kind =
        *facts.modem == "TELVAR-2" ? DetectedKind::kSelfDialing : DetectedKind::kRs485;
    const std::string detected = std::string(DetectedModemName(kind)) + " Detected.";
    if (!facts.microcontroller) {
        return detected + "\nError reading version information.";
    }
    return detected + "\nModem Firmware version: " + facts.firmware.value_or("Unknown") +
           "\nMicrocontroller version: " + *facts.microcontroller;
}

std::string SelfDialerIdentificationText(const ModemFacts& facts) {
    return WithMicrocontroller(
        std::string(DetectedModemName(DetectedKind::kSelfDialing)) + " Detected.", facts);
}

std::string ModemReadingMessage(const ModemReading& reading,
                                const std::vector<SettingDifference>& changes) {
    if (!reading.succeeded) {
        return reading.failure;
    }
    std::string text = reading.identification.empty() ? "" : reading.identification + "\n\n";
    text += "Read from the modem: " + Count(reading.read.size(), "setting", "settings") + ", ";
    if (changes.empty()) {
        text += "none of them changed.";
    } else {
        text += Count(changes.size(), "changed:", "changed:");
        for (const SettingDifference& change : changes) {
            text += "\n" + std::string(change.words->label) + ": " + change.first + " -> " +
                    change.second;
        }
    }
    if (!reading.notRead.empty()) {
        text += "\n\nNot read, kept as they were:";
        for (const UnreadSetting& setting : reading.notRead) {
            text += "\n" + setting.label + ": " + Reason(setting);
        }
    }
    return text;
}

std::string WriteClosingMessage(const RunRecord& run, std::string_view portName) {
    switch (run.kind) {
        case OutcomeKind::kDone:
            if (run.detected.modem == "TELVAR-2") {
                return WithMicrocontroller("Self-Dialing Modem Configuration Loaded.",
                                           run.detected);
            }
            if (run.detected.modem == "TELVAR-3") {
                return WithMicrocontroller("RS485/RS422 Modem Configuration Loaded.", run.detected);
            }
            return "General Purpose Modem Configuration Loaded";
        case OutcomeKind::kRefused: {
            const Refusal refusal = run.refused.value_or(Refusal{});
            return RefusalMessage(DecideWrite(refusal.detected, refusal.chosen).refusal,
                                  refusal.detected, portName);
        }
        case OutcomeKind::kPortFailure:
            return PortFailureMessage(run);
        case OutcomeKind::kModemError:
        case OutcomeKind::kNoAnswer:
            if (run.failedStep) {
                return NumberedConfigurationError(*run.failedStep);
            }
            break;
        case OutcomeKind::kNotAcknowledged:
            break;
    }
    return std::string(kConfigurationFailedMessage);
}

std::string ReadBackClosingMessage(const RunRecord& run, std::string_view portName) {
    switch (run.kind) {
        case OutcomeKind::kDone:
            return WithMicrocontroller("Self-Dialing Modem Readback Successful.", run.detected);
        case OutcomeKind::kRefused: {
            const Refusal refusal = run.refused.value_or(Refusal{});
            return RefusalMessage(refusal.detected == DetectedKind::kRs485
                                      ? kReadBackRs485Message
                                      : kSelfDialNotDetectedMessage,
                                  refusal.detected, portName);
        }
        case OutcomeKind::kPortFailure:
            return PortFailureMessage(run);
        case OutcomeKind::kNotAcknowledged:
            return std::string(kCouldNotReadBackMessage);
        case OutcomeKind::kModemError:
        case OutcomeKind::kNoAnswer:
            break;
    }
    return std::string(kReadBackUnsuccessfulMessage);
}

std::optional<std::string> AuditHeading(const OperationOutcome& outcome) {
    if (!outcome.check || outcome.identification.empty() || !outcome.notices.empty()) {
        return std::nullopt;
    }
    return outcome.identification;
}

std::string ShownMessages(const OperationOutcome& outcome) {
    std::string text;
    for (const std::string& notice : outcome.notices) {
        text += notice + "\n";
    }
    if (const auto heading = AuditHeading(outcome)) {
        text += *heading + "\n";
    }
    return text;
}

std::optional<std::string> LineErrorMessage(const OperationOutcome& outcome) {
    if (!outcome.failedOnLineError || !outcome.line.lineError) {
        return std::nullopt;
    }
    return PortFailureText(*outcome.line.lineError);
}

std::string ClosingBlock(const OperationOutcome& outcome) {
    std::string text = ShownMessages(outcome);
    if (outcome.check) {
        text += CheckVerdictOf(*outcome.check).text + "\n";
    }
    if (const auto lineError = LineErrorMessage(outcome)) {
        text += *lineError + "\n";
    }
    return text;
}

std::string OutcomeWordOf(const OperationOutcome& outcome, bool passed) {
    if (outcome.check && !LineErrorMessage(outcome)) {
        return std::string(OutcomeWord(OutcomeOf(*outcome.check)));
    }
    return std::string(passed ? kSucceededOutcome : kFailedOutcome);
}

std::string ReportMessage(const OperationOutcome& outcome, std::string_view errors) {
    const std::string shown = ShownMessages(outcome);
    std::string message = shown.empty() ? std::string(errors) : shown;
    if (outcome.check) {
        const std::string verdict = CheckVerdictOf(*outcome.check).text;
        message += "\n" + (outcome.check->readBackSucceeded ? verdict.substr(0, verdict.find('\n'))
                                                            : verdict);
    }
    if (const auto lineError = LineErrorMessage(outcome)) {
        message += "\n" + *lineError;
    }
    return message;
}

std::string ReportDifferences(const OperationOutcome& outcome) {
    if (!outcome.check) {
        return {};
    }
    // The page's words for people, the key beside them for scripts.
    return Joined(outcome.check->check.differences, [](const CheckDifference& difference) {
        return difference.label + " [" + difference.key + "]: configuration " +
               difference.configurationValue + ", modem " + difference.modemValue;
    });
}

std::string ReportNotChecked(const OperationOutcome& outcome) {
    if (!outcome.check) {
        return {};
    }
    return Joined(outcome.check->check.notChecked, [](const UncheckedSetting& setting) {
        return setting.key + " (" + std::string(UnreadText(setting.why)) + ")";
    });
}

std::string JsonMessage(const OperationOutcome& outcome) {
    std::string message = ShownMessages(outcome);
    if (const auto lineError = LineErrorMessage(outcome)) {
        message += *lineError;
    }
    while (message.ends_with('\n')) {
        message.pop_back();
    }
    return message;
}

}  // namespace telvar
