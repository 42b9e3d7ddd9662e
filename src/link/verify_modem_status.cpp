#include "link/verify_modem_status.h"

#include "link/detecting_operation.h"
#include "link/modem_versions.h"

namespace telvar {
namespace {

// What the closing message says of a slow link: the window that ended empty when the modem did
// not answer, else the link when it is slow enough to explain a long run.
std::string LinkNote(ModemOperation& operation, bool modemAnswered) {
    const LinkTiming link = operation.Port().Link();
    return modemAnswered ? SlowLinkText(link)
                         : NoAnswerOverLinkText(operation.Pacing().SinceLastWrite(), link);
}

}  // namespace

bool VerifyModemStatus(const Configuration& configuration, const ModemSeams& seams) {
    return RunDetectingOperation(
        configuration, seams, kVerifyDetection, [](ModemOperation& operation) {
            const auto detection = DetectModemType(operation, kVerifyDetection);
            if (!detection) {
                return false;
            }
            operation.SetCaption(kReadingVersionsCaption);
            operation.SetPosition(0);
            const VersionReport report = ReadModemVersions(operation, detection->kind);
            const std::string link = LinkNote(operation, report.modemAnswered);
            operation.Sleep(std::chrono::milliseconds{250});
            operation.Finish(link.empty() ? report.message : report.message + "\n" + link);
            return report.modemAnswered;
        });
}

}  // namespace telvar
