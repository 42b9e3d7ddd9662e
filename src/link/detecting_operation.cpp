#include "link/detecting_operation.h"

#include "link/operation_line_settings.h"

namespace telvar {

bool RunDetectingOperation(const Configuration& configuration, const ModemSeams& seams,
                           const DetectionParameters& detection,
                           const std::function<bool(ModemOperation&)>& body) {
    ModemOperation operation(seams);
    if (!operation.Open(OperationLineSettings(configuration, detection.lineRule))) {
        return false;
    }
    ShowDetectionProgress(operation);
    bool succeeded = false;
    RunExchange(operation, [&] { succeeded = body(operation); });
    return succeeded;
}

}  // namespace telvar
