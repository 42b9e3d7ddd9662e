#include "link/verify_modem_status.h"

#include "link/detecting_operation.h"
#include "link/modem_versions.h"

namespace telvar {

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
            operation.Sleep(std::chrono::milliseconds{250});
            operation.Finish(report.message);
            return report.modemAnswered;
        });
}

}  // namespace telvar
