/*
 * Leads a self-dialing modem through a read-back: status request, its own "S" record with blocking
 * cleared, the listing of the stored numbers, then the escape and the record as it was read. The
 * steps share the operation's error flag; ReadBackDetectedSelfDialer tests it after each phase and
 * stops before the next one when it is set. ReadBackSelfDialSettings puts the detection in front
 * and the commit behind, and works on a copy of the configuration. The steps after the detection
 * and the listing request can also be called on their own by a caller that has done its own
 * detection.
 */
#include "modem/read/readback_sequence.h"

#include <optional>

#include "link/detecting_operation.h"
#include "link/modem_detection.h"
#include "link/modem_operation.h"
#include "link/reply_text.h"
#include "modem/exchange.h"
#include "modem/operation_outcome.h"
#include "modem/outcome_texts.h"
#include "modem/read/readback_commit.h"
#include "modem/self_dial_status.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

// Looked for both in the answer to the escape and in the answer to the "S" record.
constexpr std::string_view kAcknowledged = "OKSD";

// The message shows over the window; then the line is cleared and the run ends.
bool Refuse(ModemOperation& operation) {
    operation.ShowMessage(ReadBackClosingMessage(operation.Record(), operation.PortName()));
    operation.PurgeReceive();
    operation.Abandon();
    return false;
}

// The error is noted first because the closing message is made from the record. Returns false in
// the manner of Refuse, though ReadBackDetectedSelfDialer ignores the value and returns nothing
// instead.
bool Unsuccessful(ModemOperation& operation) {
    operation.NoteModemError();
    operation.ShowMessage(ReadBackClosingMessage(operation.Record(), operation.PortName()));
    operation.Abandon();
    return false;
}

// False when the modem is not a self-dialing one and the run has ended.
bool DetectSelfDialingModem(Configuration& configuration, ModemOperation& operation) {
    const auto detection = DetectModemType(operation, kReadBackDetection);
    if (!detection) {
        return false;
    }
    operation.SetPosition(0);
    if (detection->kind != DetectedKind::kSelfDialing) {
        // Has to be noted before the switch, since Refuse words its message from the record.
        operation.NoteRefusal({configuration.modemType, detection->kind});
    }
    switch (detection->kind) {
        case DetectedKind::kRs485:
            // No self-dialing modem was found, so a version from an earlier read must not remain.
            // This change reaches the outcome although the read-back is refused.
            configuration.selfDialFirmwareVersion = 0;
            operation.Write("R");
            operation.Sleep(milliseconds{500});
            return Refuse(operation);
        case DetectedKind::kNone:
            configuration.selfDialFirmwareVersion = 0;
            return Refuse(operation);
        case DetectedKind::kSelfDialing:
            break;
    }
    return true;
}

// Asks for the status and gives the microcontroller its own "S" record back with "Block Until
// Connection" cleared, so that it does not block while the modem is asked for its numbers.
std::optional<SelfDialStatus> ReadStatus(Configuration& configuration, ModemOperation& operation) {
    operation.SetCaption("Reading Self-Dial Information...");
    operation.SetRange(3);
    std::optional<SelfDialStatus> status =
        ParseSelfDialStatus(Exchange(operation, "M", milliseconds{250}));
    if (!status) {
        configuration.selfDialFirmwareVersion = 0;
        // Keeps the flag and the status in step: without a parsed status the flag is set. The
        // caller tests only the flag before it dereferences the status.
        operation.SetErrorFlag();
    } else {
        configuration.selfDialFirmwareVersion = status->FirmwareVersion();
        // The argument true clears "Block Until Connection" in the record sent; the status itself
        // is unchanged and later serves to give the record back as it was read.
        Exchange(operation, SelfDialRecordFromStatus(*status, true), milliseconds{250});
    }
    // Goes out whether or not the status could be parsed. What comes back is read but not judged.
    operation.SendAndStep("X", milliseconds{2500});
    operation.PurgeReceive();
    operation.ReadReply();
    return status;
}

WholeAnswer ReadStoredNumbers(ModemOperation& operation, std::string_view caption) {
    operation.SetCaption(caption);
    operation.SetPosition(0);
    operation.SetRange(16);
    return RequestProfileListing(operation);
}

// Gives the microcontroller its "S" record back exactly as read. When the microcontroller did
// not answer the escape or acknowledge the record, the error flag is set.
void RestoreSelfDialRecord(ModemOperation& operation, const std::string& escapeAnswer,
                           const SelfDialStatus& status, std::string_view caption) {
    operation.PurgeReceive();
    // Without the acknowledgement the microcontroller is not known to be listening, so neither the
    // record nor the closing "X" is sent.
    if (!ReplyHolds(escapeAnswer, kAcknowledged)) {
        operation.SetErrorFlag();
        return;
    }
    operation.SetCaption(caption);
    if (!ReplyHolds(Exchange(operation, SelfDialRecordFromStatus(status, false), milliseconds{250}),
                    kAcknowledged)) {
        operation.SetErrorFlag();
    }
    // Sent even when the record was not acknowledged; the flag set above still makes the read-back
    // fail.
    Exchange(operation, "X", milliseconds{1500});
}

// Reached only after every phase succeeded, so a failed read-back leaves all settings but the
// firmware version untouched. The version is noted before the closing message is made from the
// record.
bool Commit(Configuration& configuration, ModemOperation& operation,
            const SelfDialReadBack& readBack) {
    CommitReadBack(configuration, readBack.status, readBack.profileListing);
    const std::string microcontroller = FormatMicrocontrollerVersion(readBack.status.version);
    operation.NoteFacts({std::nullopt, std::nullopt, microcontroller});
    operation.ShowMessage(ReadBackClosingMessage(operation.Record(), operation.PortName()));
    return true;
}

}  // namespace

std::optional<SelfDialReadBack> ReadBackDetectedSelfDialer(Configuration& configuration,
                                                           ModemOperation& operation,
                                                           WholeAnswer* profileListing,
                                                           const SendingPhaseCaptions& captions) {
    const std::optional<SelfDialStatus> status = ReadStatus(configuration, operation);
    if (operation.ErrorFlagSet()) {
        Unsuccessful(operation);
        return std::nullopt;
    }
    WholeAnswer listing = ReadStoredNumbers(operation, captions.modem);
    // Handed over before the flag is tested, so the caller has the answer even when it held an
    // "ERROR". It is copied because the result takes the listing as well.
    if (profileListing) {
        *profileListing = listing;
    }
    if (operation.ErrorFlagSet()) {
        Unsuccessful(operation);
        return std::nullopt;
    }
    operation.SetCaption("Initializing Self-Dial Command Mode...");
    operation.EscapeToMicrocontroller(milliseconds{250});
    // The answer is only kept here; RestoreSelfDialRecord judges it.
    const std::string answer = operation.ReadReply();
    operation.Sleep(milliseconds{250});
    if (operation.ErrorFlagSet()) {
        Unsuccessful(operation);
        return std::nullopt;
    }
    RestoreSelfDialRecord(operation, answer, *status, captions.selfDial);
    operation.Sleep(milliseconds{250});
    // The run ends before the flag is tested, so success and failure both leave it ended. The flag
    // was clear before RestoreSelfDialRecord, so one set now was raised while the record was being
    // given back, and it is noted as not acknowledged.
    operation.Abandon();
    if (operation.ErrorFlagSet()) {
        operation.NoteNotAcknowledged();
        operation.ShowMessage(ReadBackClosingMessage(operation.Record(), operation.PortName()));
        return std::nullopt;
    }
    return SelfDialReadBack{*status, std::move(listing)};
}

WholeAnswer RequestProfileListing(ModemOperation& operation) {
    Exchange(operation, "+++", milliseconds{1200});
    // Drops what is left of the answer to "+++", so that it does not end up at the head of the
    // listing.
    operation.PurgeReceive();
    // Taken before the command goes out, so the time handed to ReadWholeAnswer includes the fixed
    // wait of 1000 ms.
    const milliseconds sent = operation.GetClock().Now();
    operation.SendAndStep("AT&V\r\n", milliseconds{1000});
    return ReadWholeAnswer(operation, sent);
}

OperationOutcome ReadBackSelfDialSettings(const Configuration& configuration,
                                          const ModemSeams& seams, WholeAnswer* profileListing) {
    // Clears a listing left from an earlier call, as the run may end before "AT&V" is asked.
    if (profileListing) {
        *profileListing = {};
    }
    // The lambda changes this copy by reference and the outcome is made from it afterwards, so it
    // must outlive the run.
    Configuration run = configuration;
    const RunRecord record =
        RunDetectingOperation(run, seams, kReadBackDetection, [&](ModemOperation& operation) {
            if (!DetectSelfDialingModem(run, operation)) {
                return false;
            }
            const auto readBack = ReadBackDetectedSelfDialer(run, operation, profileListing);
            return readBack && Commit(run, operation, *readBack);
        });
    return OutcomeOfRun(record, run);
}

}  // namespace telvar
