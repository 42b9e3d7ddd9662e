#include "pages/com_setup.h"

#include "pages/number_text.h"

namespace telvar {

void CComSetup::UpdateControls(bool show) {
    working = {committed.device,   std::to_string(committed.baudRate),
               committed.parity,   committed.dataBits,
               committed.stopBits, committed.flowControl};
    if (show) {
        ShowControls();
    }
}

void CComSetup::CommitControls() {
    committed = {working.device,   LeadingInteger(working.baudText),
                 working.parity,   working.dataBits,
                 working.stopBits, working.flowControl};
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
