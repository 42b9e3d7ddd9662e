#include "pages/rs485_setup.h"

namespace telvar {

void CRS485Setup::UpdateControls(bool show) {
    // A disabled port has no end station, and only the RS485 modes know a master station; the
    // committed flags stay, so that the next commit stores what the boxes then show.
    const int mode = committed.mode;
    working.mode = mode;
    working.endStation = mode != 3 ? committed.endStation : 0;
    working.masterStation = (mode == 1 || mode == 2) ? committed.masterStation : 0;
    if (show) {
        ShowControls();
    }
}

void CRS485Setup::CommitControls() {
    committed = working;
    ClearFlags();
    UpdateControls(true);
}

void CRS485Setup::RestoreFactoryDefaults(UserMessages& messages) {
    committed = factory;
    ClearFlags();
    UpdateControls(true);
    ReportFactoryDefaults(messages);
}

}  // namespace telvar
