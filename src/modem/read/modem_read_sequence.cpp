/*
 * Carries out one read of the modem as a single run on one ModemOperation and gathers what was
 * heard in a ModemAnswers. ReadModemAnswers opens the port on the microcontroller's line, lets the
 * detection choose between the self-dialing, RS485 and general purpose paths, and takes the
 * operation's record once the chosen path has returned. The paths share two things: the answers,
 * which they fill as they go, so that a failed run can still carry part of them, and the
 * operation's record, where they note what went wrong. The notices of that record become the
 * failure text at the end.
 */
#include "modem/read/modem_read_sequence.h"

#include "link/line_settings.h"
#include "link/modem_operation.h"
#include "link/modem_version_text.h"
#include "link/modem_versions.h"
#include "link/unseen_messages.h"
#include "modem/outcome_texts.h"
#include "modem/read/readback_sequence.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

// Decides whether the port has to be reopened, so only these five values count as the line; a
// difference in any one of them is enough.
bool SameLine(const COXSerialCommConfig& a, const COXSerialCommConfig& b) {
    return a.baudRate == b.baudRate && a.dataBits == b.dataBits && a.parity == b.parity &&
           a.stopBits == b.stopBits && a.flowControl == b.flowControl;
}

// "+++" and "AT&V" as the read-back asks for the listing. An "ERROR" in either answer ends the
// run as a read-back that failed, as the check after a write has it.
bool ReadListing(ModemOperation& operation, ModemAnswers& answers) {
    operation.SetCaption(kReadingCaptions.modem);
    operation.SetPosition(0);
    operation.SetRange(2);
    answers.profileListing = RequestProfileListing(operation);
    // The answer is stored before the flag is tested, so a listing that ended in "ERROR" is still
    // in the answers of the failed run.
    return !operation.ErrorFlagSet();
}

void Finish(ModemOperation& operation) {
    operation.Sleep(milliseconds{250});
    operation.Abandon();
}

bool ReadSelfDialer(Configuration& configuration, ModemOperation& operation,
                    ModemAnswers& answers) {
    // The listing goes straight into the answers as soon as it came, even when a later step of the
    // read-back fails. The read-back ends the run itself on success and on failure, so Finish is
    // not called on this path.
    const auto readBack = ReadBackDetectedSelfDialer(configuration, operation,
                                                     &answers.profileListing, kReadingCaptions);
    if (!readBack) {
        return false;
    }
    answers.status = readBack->status;
    const std::string microcontroller = FormatMicrocontrollerVersion(readBack->status.version);
    // This path makes no version query. The microcontroller's version comes from the status reply,
    // and the other two facts are passed empty.
    operation.NoteFacts({std::nullopt, std::nullopt, microcontroller});
    answers.identification = SelfDialerIdentificationText(operation.Record().detected);
    return true;
}

// The microcontroller is called once more and sent away with "R" however the reads went, so
// that the RS422/485 port works again as after Verify Modem Status.
bool ReadRs485Modem(ModemOperation& operation, ModemAnswers& answers) {
    operation.SetCaption(kReadingVersionsCaption);
    operation.SetPosition(0);
    const VersionReport versions = QueryModemVersions(operation, DetectedKind::kRs485);
    // The && keeps "AT&V" from being sent when the microcontroller gave no version. listed is
    // false then too, which is why the missing version has to be tested before !listed below.
    const bool listed = versions.microcontroller && ReadListing(operation, answers);
    // Stands ahead of the judging of the results so that both failures and the success pass
    // through it.
    ResetRs485Microcontroller(operation);
    if (!versions.microcontroller) {
        operation.NoteNoAnswer();
        operation.ShowMessage(IdentificationText(operation.Record().detected));
    } else if (!listed) {
        operation.NoteModemError();
        operation.ShowMessage(ReadBackClosingMessage(operation.Record(), operation.PortName()));
    }
    Finish(operation);
    answers.identification = IdentificationText(operation.Record().detected);
    return listed;
}

// A modem without a microcontroller talks on the COM page's line.
bool ReadGeneralPurposeModem(const Configuration& configuration, ModemOperation& operation,
                             ModemAnswers& answers) {
    const COXSerialCommConfig comLine = LineSettingsFromCom(configuration.com);
    // The detection ran on the microcontroller's line, 9600 8N1. With the same five values on the
    // COM page the port stays as it is; with 19200 there, for example, it is reopened before the
    // version query. A reopening that fails ends the read here, with nothing put into the answers
    // but the kind.
    if (!SameLine(comLine, operation.Settings()) && !operation.Reopen(comLine)) {
        return false;
    }
    operation.SetCaption(kReadingVersionsCaption);
    operation.SetPosition(0);
    const VersionReport versions = QueryModemVersions(operation, DetectedKind::kNone);
    if (!versions.modemAnswered) {
        operation.NoteNoAnswer();
        const std::string closing =
            NoAnswerMessage(operation, IdentificationText(operation.Record().detected));
        operation.Sleep(milliseconds{250});
        operation.Finish(closing);
        return false;
    }
    answers.identification = IdentificationText(operation.Record().detected);
    const bool listed = ReadListing(operation, answers);
    Finish(operation);
    if (!listed) {
        operation.NoteModemError();
        operation.ShowMessage(ReadBackClosingMessage(operation.Record(), operation.PortName()));
    }
    return listed;
}

// Returns whether the whole read succeeded. When the detection gives no result, answers.kind keeps
// its initial kNone, the same value as for a modem without a microcontroller, so the kind means
// something only together with succeeded or an identification.
bool ReadDetectedModem(Configuration& configuration, ModemOperation& operation,
                       ModemAnswers& answers) {
    const auto detection = DetectModemType(operation, kReadBackDetection);
    if (!detection) {
        return false;
    }
    operation.SetPosition(0);
    answers.kind = detection->kind;
    switch (detection->kind) {
        case DetectedKind::kSelfDialing:
            return ReadSelfDialer(configuration, operation, answers);
        case DetectedKind::kRs485:
            return ReadRs485Modem(operation, answers);
        case DetectedKind::kNone:
            break;
    }
    return ReadGeneralPurposeModem(configuration, operation, answers);
}

}  // namespace

ModemAnswers ReadModemAnswers(const Configuration& configuration, const ModemSeams& seams) {
    // The read-back keeps the firmware version it learns in its copy; the answers carry it.
    Configuration run = configuration;
    ModemAnswers answers;
    // The run's boxes are not shown: its failure becomes part of the caller's closing message.
    UnseenMessages unseen;
    {
        // The operation gets unseen as its message sink, and unseen is declared outside this block
        // so that it outlives the operation. The block's end destroys the operation before the
        // failure text is put together.
        ModemOperation operation(
            {seams.makePort, seams.clock, seams.progress, unseen, seams.openFailed});
        if (operation.Open(MicrocontrollerLine(run.com.device))) {
            ShowDetectionProgress(operation);
            // succeeded is assigned only when ReadDetectedModem returns. A port that does not
            // open, or a port failure thrown on the way, leaves it false.
            RunExchange(operation,
                        [&] { answers.succeeded = ReadDetectedModem(run, operation, answers); });
        }
        answers.record = operation.Ended(answers.succeeded);
    }
    if (!answers.succeeded) {
        // A run can fail without having noted anything; the fixed message then stands in, so that
        // the caller still has a reason to show.
        answers.failure = answers.record.notices.empty() ? std::string(kReadBackUnsuccessfulMessage)
                                                         : NoticesText(answers.record);
    }
    return answers;
}

}  // namespace telvar
