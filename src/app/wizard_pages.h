#pragma once

#include <array>

#include "pages/setting_id.h"
#include "res/string_table.h"

namespace telvar {

enum class WizardPage { ReadConfig, Com, SelfDial, Rs485, Modem, WriteConfig };

struct WizardPageInfo {
    WizardPage page;
    int templateId;
    int captionId;
};

// The pages in wizard order.
inline constexpr std::array<WizardPageInfo, 6> kWizardPages = {{
    {WizardPage::ReadConfig, 111, IDS_CAPTION_READ_CONFIG},
    {WizardPage::Com, 106, IDS_CAPTION_COM},
    {WizardPage::SelfDial, 108, IDS_CAPTION_SELFDIAL},
    {WizardPage::Rs485, 166, IDS_CAPTION_RS485},
    {WizardPage::Modem, 107, IDS_CAPTION_MODEM},
    {WizardPage::WriteConfig, 112, IDS_CAPTION_WRITE_CONFIG},
}};

// Help topics of the pages are numbered after their templates.
constexpr unsigned long HelpContextOfTemplate(int templateId) {
    return 0x20000UL + static_cast<unsigned long>(templateId);
}
constexpr unsigned long HelpContext(const WizardPageInfo& info) {
    return HelpContextOfTemplate(info.templateId);
}

// A control with a topic of its own is numbered after the control.
constexpr unsigned long HelpContextOfControl(int controlId) {
    return 0x10000UL + static_cast<unsigned long>(controlId);
}

inline constexpr unsigned long kLicenseHelpContext = 1000005520;
inline constexpr int kTerminalTemplate = 109;

// Whether the page takes part for the modem type; the wizard passes over one that does not, in
// the direction of travel.
bool PageAcceptsActivation(WizardPage page, int modemType);

// The page whose field edits the setting.
WizardPage PageOfSetting(SettingId setting);

// The page's place in wizard order.
int PageIndex(WizardPage page);

}  // namespace telvar
