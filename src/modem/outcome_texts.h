#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modem/operation_outcome.h"
#include "modem/outcome_words.h"
#include "pages/configuration_differences.h"
#include "pages/user_messages.h"

namespace telvar {

// The one place that says an operation's outcome in the system's words: the closing boxes of
// verify, a write, a read-back, a read and a check (which the operations show as they end, in the
// wizard and the CLI alike), the CLI's closing block, the report's and --json's fields and the
// box after a line error all come from here, and none of them from a message the run showed.

// How the modem named itself in Verify Modem Status's words, from what the run learnt of it:
// "General purpose modem detected.\nModem Firmware version: V3.21 Rev 1", a microcontroller's
// modem with its firmware (or "Unknown") and microcontroller versions, a microcontroller whose
// version could not be read, or that no modem answered.
std::string IdentificationText(const ModemFacts& facts);

// How a self-dialing modem named itself to a read, which asks its microcontroller only:
// "Self-dialing modem (TELVAR-2) Detected.\nMicrocontroller version: V1.06".
std::string SelfDialerIdentificationText(const ModemFacts& facts);

// The closing box of a write, from how it ended: what it loaded into which kind of modem, the
// numbered step or the configuration that failed, why it refused the modem it found (with a line
// naming portName when no microcontroller answered at all), or a port failure's own message.
std::string WriteClosingMessage(const RunRecord& run, std::string_view portName);

// The closing box of a self-dial read-back, from how it ended, in the same way.
std::string ReadBackClosingMessage(const RunRecord& run, std::string_view portName);

// The closing box of a check of the modem against the configuration.
struct CheckVerdict {
    std::string text;
    MessageIcon icon = MessageIcon::kNone;
    bool operator==(const CheckVerdict&) const = default;
};

// Starts with the outcome ("Partly checked: ..."), then the differences one a line in the words
// of the pages ("Send ID Delay: configuration 3 s, modem 2.5 s") and the settings that could not
// be checked with why; or why nothing could be read; or "Check failed: " and the read-back's own
// failure. Only a full proof carries the information icon.
CheckVerdict CheckVerdictOf(const WriteCheckResult& result);

// An audit's closing message: how the modem named itself, then the verdict.
CheckVerdict AuditVerdictOf(const OperationOutcome& audit);

// A read's closing box: how the modem named itself, then the labels of what was read and of what
// was not read with why; or the run's failure.
std::string ModemReadingSummary(const ModemReading& reading);

// The wizard's closing box of a read, in the pages' words, one setting a line: how the modem named
// itself, what the read changed ("Send ID Delay: 3 s -> 2.5 s"), then what it could not read
// and why. A failed read gives its own message.
std::string ModemReadingMessage(const ModemReading& reading,
                                const std::vector<SettingDifference>& changes);

// The boxes the run showed, each ending in a line end, as a console showed them as they came. A
// check that showed no box of its own (telvar-cli's) is headed by how the modem named itself.
std::string ShownMessages(const OperationOutcome& outcome);

// How the modem named itself above a check's verdict, where the run showed no box of its own.
std::optional<std::string> AuditHeading(const OperationOutcome& outcome);

// The message of the error in the modem's data that failed a write or a check, whatever it proved.
std::optional<std::string> LineErrorMessage(const OperationOutcome& outcome);

// What a port says at the end of a run: the boxes it showed, the check's verdict as the wizard
// shows it (or why its read failed), then the line error that failed it.
std::string ClosingBlock(const OperationOutcome& outcome);

// The port as reports name it: after a check what it proved ("checked", "partly checked",
// "differs", "not checked", "failed"), else "succeeded" or "failed" as the port passed.
std::string OutcomeWordOf(const OperationOutcome& outcome, bool passed);

// The report's message: the boxes the run showed, or errors when it showed none; then the first
// line of the check's verdict, or all of it when its read failed; then the line error.
std::string ReportMessage(const OperationOutcome& outcome, std::string_view errors);

// The report's differences ("Send ID Delay [SendIdDelay]: configuration 3 s, modem 2.5 s; ...")
// and settings not checked ("Rings (not listed); ..."), empty without a check.
std::string ReportDifferences(const OperationOutcome& outcome);
std::string ReportNotChecked(const OperationOutcome& outcome);

// --json's message: the boxes the run showed and the line error, without line ends at the end.
std::string JsonMessage(const OperationOutcome& outcome);

}  // namespace telvar
