#include "link/operation_line_settings.h"

#include "link/line_settings.h"

namespace telvar {

COXSerialCommConfig OperationLineSettings(const Configuration& configuration, LineRule rule) {
    const ComSettings& com = configuration.com;
    if (rule == LineRule::kComSettingsForTelvar1 && configuration.modemType == kTelvar1) {
        return LineSettingsFromCom(com);
    }
    return MicrocontrollerLine(com.device);
}

}  // namespace telvar
