#include "app/wizard_pages.h"

#include "pages/configuration_sections.h"
#include "pages/read_config.h"
#include "pages/settings_table.h"

namespace telvar {

bool PageAcceptsActivation(WizardPage page, int modemType) {
    switch (page) {
        case WizardPage::SelfDial:
            return modemType == kTelvar2;
        case WizardPage::Rs485:
            return modemType == kTelvar3;
        default:
            return true;
    }
}

WizardPage PageOfSetting(SettingId setting) {
    // The first page picks the modem type and the country.
    if (setting == SettingId::kModemType || setting == SettingId::kCountry) {
        return WizardPage::ReadConfig;
    }
    const std::string_view section = Setting(setting).section;
    if (section == kComSection) {
        return WizardPage::Com;
    }
    if (section == kSelfDialSection) {
        return WizardPage::SelfDial;
    }
    return section == kRs485Section ? WizardPage::Rs485 : WizardPage::Modem;
}

int PageIndex(WizardPage page) {
    for (std::size_t index = 0; index < kWizardPages.size(); ++index) {
        if (kWizardPages[index].page == page) {
            return static_cast<int>(index);
        }
    }
    return 0;
}

}  // namespace telvar
