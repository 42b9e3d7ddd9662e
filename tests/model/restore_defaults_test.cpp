#include <gtest/gtest.h>

#include "app/modem_wizard_app.h"
#include "shown_messages.h"

namespace telvar {
namespace {

using testing::ShownMessages;

TEST(RestoreFactoryDefaults, EachPageCommitsFactoryClearsFlagsAndShows) {
    CModemWizardApp app;
    ShownMessages messages;
    int shown = 0;
    app.ForEachSettingPage([&](SettingPage& page) { page.SetShowControls([&] { ++shown; }); });

    app.comSetup.committed.baudRate = 300;
    app.comSetup.RestoreFactoryDefaults(messages);
    EXPECT_EQ(app.comSetup.committed, app.comSetup.factory);
    EXPECT_EQ(app.comSetup.working.baudText, "9600");

    app.rs485Setup.committed.mode = Rs485Mode::kTwoWireRs485;
    app.rs485Setup.RestoreFactoryDefaults(messages);
    EXPECT_EQ(app.rs485Setup.committed, app.rs485Setup.factory);

    app.selfdialSetup.committed.country = "Japan";
    app.selfdialSetup.committed.retryCount = 9;
    app.selfdialSetup.RestoreFactoryDefaults(messages);
    EXPECT_EQ(app.selfdialSetup.committed.country, "United States of America");
    EXPECT_EQ(app.selfdialSetup.committed.retryCount, 2);

    EXPECT_EQ(shown, 3);
    // Each restore reminds once that the modem still holds the old values.
    const ShownMessages::Box reminder{std::string(kFactoryDefaultsLoadedMessage),
                                      MessageIcon::kNone};
    EXPECT_EQ(messages.boxes, std::vector<ShownMessages::Box>(3, reminder));
    for (SettingPage* page :
         std::initializer_list<SettingPage*>{&app.comSetup, &app.rs485Setup, &app.selfdialSetup}) {
        EXPECT_FALSE(page->saved);
        EXPECT_FALSE(page->written);
    }
    EXPECT_TRUE(app.modemSetup.saved);
}

TEST(RestoreFactoryDefaults, ModemPageAlsoEmptiesPhoneNumber1AndClearsSelfDialFlags) {
    CModemWizardApp app;
    int selfdialShown = 0;
    app.selfdialSetup.SetShowControls([&] { ++selfdialShown; });
    app.selfdialSetup.committed.phoneNumber1 = "5551234";
    app.selfdialSetup.committed.phoneNumber2 = "5559999";
    app.modemSetup.committed.userString = "ATX4";
    ShownMessages messages;

    app.modemSetup.RestoreFactoryDefaults(messages);

    EXPECT_EQ(app.modemSetup.committed, app.modemSetup.factory);
    EXPECT_EQ(app.selfdialSetup.committed.phoneNumber1, "");
    // The self-dial update runs its corrections, without showing.
    EXPECT_EQ(app.selfdialSetup.committed.phoneNumber2, "");
    EXPECT_EQ(selfdialShown, 0);
    // One reminder, though two pages were reset.
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_FALSE(app.selfdialSetup.saved);
    EXPECT_FALSE(app.selfdialSetup.written);
    EXPECT_FALSE(app.modemSetup.saved);
}

TEST(RestoreFactoryDefaults, ModemRestoreCommitsFactoryEvenWhereTheTypeForcesOtherwise) {
    CModemWizardApp app;
    app.readConfig.modemType = kTelvar3;
    app.rs485Setup.committed.mode = Rs485Mode::kTwoWireRs485;
    ShownMessages messages;
    app.modemSetup.RestoreFactoryDefaults(messages);
    EXPECT_EQ(app.modemSetup.committed.flowControl, FlowControl::kHardware);
    EXPECT_EQ(app.modemSetup.working.flowControl, 0);
}

TEST(RestoreFactoryDefaults, FirmwareVersionIsNotASetting) {
    CModemWizardApp app;
    app.selfdialSetup.firmwareVersion = 0x0106;
    ShownMessages messages;
    app.selfdialSetup.RestoreFactoryDefaults(messages);
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0106);
}

}  // namespace
}  // namespace telvar
