#pragma once

#include "pages/setting_page.h"

namespace telvar {

// "RS422/RS485 Settings". The mode is an index into the RS422/RS485 Mode list.
struct Rs485Settings {
    int mode = 3;  // "RS422/RS485 Port Disabled"
    int endStation = 0;
    int masterStation = 0;
    bool operator==(const Rs485Settings&) const = default;
};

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
