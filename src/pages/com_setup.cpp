#include "pages/com_setup.h"

#include "pages/number_text.h"

namespace telvar {

void CComSetup::UpdateControls(bool show) {
    working = {committed.device,
               std::to_string(committed.baudRate),
               ListIndex(committed.parity),
               ListIndex(committed.dataBits),
               ListIndex(committed.stopBits),
               ListIndex(committed.flowControl)};
    if (show) {
        ShowControls();
    }
}

void CComSetup::CommitControls() {
    committed = {working.device,
                 LeadingInteger(working.baudText),
                 static_cast<Parity>(working.parity),
                 static_cast<DataBits>(working.dataBits),
                 static_cast<StopBits>(working.stopBits),
                 static_cast<FlowControl>(working.flowControl)};
    ClearFlags();
    // The controls already show these values.
    UpdateControls(false);
}

void CComSetup::RestoreFactoryDefaults(UserMessages& messages) {
    committed = factory;
    ClearFlags();
    UpdateControls(true);
    ReportFactoryDefaults(messages);
}

}  // namespace telvar
