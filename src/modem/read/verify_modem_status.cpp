#include "modem/read/verify_modem_status.h"

#include "link/detecting_operation.h"
#include "link/modem_versions.h"
#include "modem/outcome_texts.h"

namespace telvar {
namespace {

// The closing message, how the modem named itself: over a slow link it names the link, and when
// the modem did not answer, the reply window that ended empty.
std::string ClosingMessage(ModemOperation& operation, const VersionReport& report) {
    const std::string identification = IdentificationText(operation.Record().detected);
    if (!report.modemAnswered) {
        return NoAnswerMessage(operation, identification);
    }
    const std::string link = SlowLinkText(operation.Port().Link());
    return link.empty() ? identification : identification + "\n" + link;
}

}  // namespace

OperationOutcome VerifyModemStatus(const Configuration& configuration, const ModemSeams& seams) {
    const RunRecord record = RunDetectingOperation(
        configuration, seams, kVerifyDetection, [](ModemOperation& operation) {
            const auto detection = DetectModemType(operation, kVerifyDetection);
            if (!detection) {
                return false;
            }
            operation.SetCaption(kReadingVersionsCaption);
            operation.SetPosition(0);
            const VersionReport report = ReadModemVersions(operation, detection->kind);
            const std::string closing = ClosingMessage(operation, report);
            operation.Sleep(std::chrono::milliseconds{250});
            if (!report.modemAnswered) {
                operation.NoteNoAnswer();
            }
            operation.Finish(closing);
            return report.modemAnswered;
        });
    return OutcomeOfRun(record, configuration);
}

}  // namespace telvar
