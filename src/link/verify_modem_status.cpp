#include "link/verify_modem_status.h"

#include "link/modem_detection.h"
#include "link/modem_operation.h"
#include "link/modem_versions.h"
#include "link/operation_line_settings.h"

namespace telvar {

bool VerifyModemStatus(const CModemWizardApp& app, const ModemSeams& seams) {
    ModemOperation operation(seams);
    if (!operation.Open(OperationLineSettings(app, kVerifyDetection.lineRule))) {
        return false;
    }
    ShowDetectionProgress(operation);
    bool modemAnswered = false;
    RunExchange(operation, [&] {
        const auto detection = DetectModemType(operation, kVerifyDetection);
        if (!detection) {
            return;
        }
        operation.SetCaption(kReadingVersionsCaption);
        operation.SetPosition(0);
        const VersionReport report = ReadModemVersions(operation, detection->kind);
        modemAnswered = report.modemAnswered;
        operation.Sleep(std::chrono::milliseconds{250});
        operation.Finish(report.message);
    });
    return modemAnswered;
}

}  // namespace telvar
