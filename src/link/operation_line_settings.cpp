#include "link/operation_line_settings.h"

#include "link/line_settings.h"

namespace telvar {

COXSerialCommConfig OperationLineSettings(const CModemWizardApp& app, LineRule rule) {
    const ComSettings& com = app.comSetup.committed;
    if (rule == LineRule::kComSettingsForTelvar1 && app.ModemType() == kTelvar1) {
        return LineSettingsFromCom(com);
    }
    return MicrocontrollerLine(com.device);
}

}  // namespace telvar
