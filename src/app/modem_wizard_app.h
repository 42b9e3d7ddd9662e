#pragma once

#include <string>

#include "pages/com_setup.h"
#include "pages/modem_setup.h"
#include "pages/read_config.h"
#include "pages/rs485_setup.h"
#include "pages/selfdial_setup.h"
#include "pages/write_config.h"

namespace telvar {

// The application object: it owns the six pages, which hold the whole configuration, and the
// texts every part of the program shares. It lives as long as the program.
class CModemWizardApp {
public:
    // Fills the factory values of every setting page, commits them and sets all flags.
    CModemWizardApp();
    CModemWizardApp(const CModemWizardApp&) = delete;
    CModemWizardApp& operator=(const CModemWizardApp&) = delete;

    std::string installationDirectory;
    std::string description;
    // Path of the file last opened or saved under a new name; Save writes here.
    std::string currentFileName;

    // Members are made in this order.
    CReadConfig readConfig;
    CComSetup comSetup;
    CModemSetup modemSetup;
    CSelfdialSetup selfdialSetup;
    CRS485Setup rs485Setup;
    CWriteConfig writeConfig;

    int ModemType() const { return readConfig.modemType; }

    // Each setting page in turn: COM, Modem, Self-Dialing, RS422/485.
    template <class Fn>
    void ForEachSettingPage(Fn&& fn) {
        fn(comSetup);
        fn(modemSetup);
        fn(selfdialSetup);
        fn(rs485Setup);
    }
};

}  // namespace telvar
