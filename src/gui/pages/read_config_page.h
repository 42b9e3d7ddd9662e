#pragma once

#include <array>
#include <string>

#include "app/wizard_pages.h"
#include "config/tvs_reader.h"
#include "gui/widgets/wizard_page_view.h"
#include "pages/country_list.h"

class QComboBox;
class QRadioButton;

namespace telvar::gui {

struct WizardServices;

// The first page: the modem type, the country, opening a saved configuration and the help
// file's contents and licence topic.
class ReadConfigPage : public WizardPageView {
    Q_OBJECT
public:
    ReadConfigPage(const WizardPageInfo& info, WizardServices& services, QWidget* parent = nullptr);

    bool OnSetActive() override;
    bool OnKillActive() override;

    // Opens the configuration file at path and shows its modem type and country; a failure is
    // reported and changes nothing. The Open button's way, also for files named from outside.
    bool OpenPath(const std::string& path, MissingFile missing);

private:
    QWidget* BuildCommandButtons();
    QWidget* BuildModemTypeGroup();
    QWidget* BuildCountryGroup();
    QWidget* BuildFooter();

    void OpenFile();
    // Reads what the modem on the COM page's Device holds into the configuration, through the
    // runner, and then shows it as Open shows a file.
    void ReadFromModem();
    // After a file was opened or the modem read: the page's controls from the new values.
    void ShowLoadedConfiguration();
    void SelectCommittedCountry();
    void ShowModemType();
    void TakeModemType();

    WizardServices& services_;
    std::array<QRadioButton*, 3> modemTypes_{};
    QComboBox* countries_ = nullptr;
    const CountryList countryList_;
    bool activated_ = false;
};

}  // namespace telvar::gui
