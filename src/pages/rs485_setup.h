#pragma once

#include "pages/configuration.h"
#include "pages/setting_page.h"

namespace telvar {

class CRS485Setup : public SettingPage {
public:
    using SettingPage::SettingPage;

    Rs485Settings factory;
    Rs485Settings committed;
    // The mode is the list's index, -1 before the window exists.
    Rs485Settings working{static_cast<Rs485Mode>(-1), false, false};

    // Which station boxes the working mode lets the user change.
    bool EndStationEnabled() const { return working.mode != Rs485Mode::kDisabled; }
    bool MasterStationEnabled() const {
        return working.mode == Rs485Mode::kTwoWireRs485 ||
               working.mode == Rs485Mode::kFourWireRs485;
    }

    void UpdateControls(bool show);
    void CommitControls();
    // The restore button: the factory values committed and shown, then the reminder to write
    // them into the modem.
    void RestoreFactoryDefaults(UserMessages& messages);
};

}  // namespace telvar
