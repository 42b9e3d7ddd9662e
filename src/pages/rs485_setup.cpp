#include "pages/rs485_setup.h"

namespace telvar {

void CRS485Setup::UpdateControls(bool show) {
    // A disabled port has no end station, and only the RS485 modes know a master station; the
    // committed flags stay, so that the next commit stores what the boxes then show.
    working.mode = committed.mode;
    working.endStation = EndStationEnabled() && committed.endStation;
    working.masterStation = MasterStationEnabled() && committed.masterStation;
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
