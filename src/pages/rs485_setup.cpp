#include "pages/rs485_setup.h"

namespace telvar {

void CRS485Setup::UpdateControls(bool show) {
    working = committed;
    if (show) {
        ShowControls();
    }
}

void CRS485Setup::CommitControls() {
    committed = working;
    ClearFlags();
    UpdateControls(true);
}

void CRS485Setup::RestoreFactoryDefaults() {
    committed = factory;
    ClearFlags();
    UpdateControls(true);
}

}  // namespace telvar
