#include "link/detecting_operation.h"

#include "link/operation_line_settings.h"

namespace telvar {

RunRecord RunDetectingOperation(const Configuration& configuration, const ModemSeams& seams,
                                const DetectionParameters& detection,
                                const std::function<bool(ModemOperation&)>& body) {
    ModemOperation operation(seams);
    if (!operation.Open(OperationLineSettings(configuration, detection.lineRule))) {
        return operation.Ended(false);
    }
    ShowDetectionProgress(operation);
    bool succeeded = false;
    RunExchange(operation, [&] { succeeded = body(operation); });
    return operation.Ended(succeeded);
}

}  // namespace telvar
