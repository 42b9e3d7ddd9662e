#pragma once

#include <functional>
#include <string>

#include "pages/com_setup.h"
#include "pages/configuration.h"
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

    // The committed values as one configuration, and the other way: a configuration taken into
    // the committed values. Taking one leaves the working values and the flags alone.
    Configuration GetConfiguration() const;
    void TakeConfiguration(const Configuration& configuration);
    // Every setting page's written flag set: the committed values reached the modem.
    void MarkWritten();

    // Every help request of the program goes through WinHelp, which points the viewer at the
    // help folder of the installation directory. The front end supplies the viewer.
    enum class HelpCommand { kContext, kContents };
    using HelpViewer =
        std::function<void(const std::string& helpPath, HelpCommand command, unsigned long data)>;
    HelpViewer helpViewer;
    std::string helpFilePath;
    void WinHelp(unsigned long data, HelpCommand command = HelpCommand::kContext);

    // Each setting page in turn: COM, Modem, Self-Dialing, RS422/485.
    template <class Fn>
    void ForEachSettingPage(Fn&& fn) {
        fn(comSetup);
        fn(modemSetup);
        fn(selfdialSetup);
        fn(rs485Setup);
    }
    template <class Fn>
    void ForEachSettingPage(Fn&& fn) const {
        fn(comSetup);
        fn(modemSetup);
        fn(selfdialSetup);
        fn(rs485Setup);
    }
};

// Where the help topics of an installation live: one HTML file per topic, the contents page and
// the map from context number to topic.
std::string HelpFolder(const std::string& installationDirectory);

}  // namespace telvar
