#include <gtest/gtest.h>

#include "app/wizard_pages.h"
#include "pages/read_config.h"

namespace telvar {
namespace {

// The pages a user passes going forward for each modem type.
TEST(WizardPages, EachModemTypeSkipsThePagesOfTheOthers) {
    const std::vector<WizardPage> expected[] = {
        {WizardPage::ReadConfig, WizardPage::Com, WizardPage::Modem, WizardPage::WriteConfig},
        {WizardPage::ReadConfig, WizardPage::Com, WizardPage::SelfDial, WizardPage::Modem,
         WizardPage::WriteConfig},
        {WizardPage::ReadConfig, WizardPage::Com, WizardPage::Rs485, WizardPage::Modem,
         WizardPage::WriteConfig},
    };
    for (int type : {kTelvar1, kTelvar2, kTelvar3}) {
        std::vector<WizardPage> visited;
        for (const WizardPageInfo& info : kWizardPages) {
            if (PageAcceptsActivation(info.page, type)) {
                visited.push_back(info.page);
            }
        }
        EXPECT_EQ(visited, expected[type]) << "type " << type;
    }
}

TEST(WizardPages, CaptionsAndHelpContexts) {
    EXPECT_EQ(LoadString(kWizardPages[3].captionId), "TORVEX TELVAR Wizard - RS422/485 Parameters");
    EXPECT_EQ(LoadString(kWizardPages[4].captionId), "TORVEX TELVAR Wizard - Modem Parameters");
    EXPECT_EQ(HelpContext(kWizardPages[1]), 131072UL + 106);
}

}  // namespace
}  // namespace telvar
