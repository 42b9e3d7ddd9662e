#pragma once

#include "pages/configuration.h"
#include "pages/setting_page.h"

namespace telvar {

class CRS485Setup : public SettingPage {
public:
    using SettingPage::SettingPage;

    Rs485Settings factory;
    Rs485Settings committed;
    Rs485Settings working{-1, 0, 0};

    // Which station boxes the working mode lets the user change.
    bool EndStationEnabled() const { return working.mode != 3; }
    bool MasterStationEnabled() const { return working.mode == 1 || working.mode == 2; }

    void UpdateControls(bool show);
    void CommitControls();
    // The restore button: the factory values committed and shown, then the reminder to write
    // them into the modem.
    void RestoreFactoryDefaults(UserMessages& messages);
};

}  // namespace telvar
