#pragma once

#include <string>

#include "pages/configuration.h"
#include "pages/setting_page.h"

namespace telvar {

// The controls' form: list indexes (-1 before the window exists) and the baud rate as text.
struct ComWorking {
    int device = -1;
    std::string baudText;
    int parity = -1;
    int dataBits = -1;
    int stopBits = -1;
    int flowControl = -1;
};

class CComSetup : public SettingPage {
public:
    using SettingPage::SettingPage;

    ComSettings factory;
    ComSettings committed;
    ComWorking working;

    void UpdateControls(bool show);
    void CommitControls();
    // The restore button: the factory values committed and shown, then the reminder to write
    // them into the modem.
    void RestoreFactoryDefaults(UserMessages& messages);
};

}  // namespace telvar
