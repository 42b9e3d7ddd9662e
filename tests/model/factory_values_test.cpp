#include <gtest/gtest.h>

#include "app/modem_wizard_app.h"

namespace telvar {
namespace {

TEST(FactoryValues, CommittedEqualsFactoryAndEveryFlagIsSetAtStart) {
    CModemWizardApp app;
    EXPECT_EQ(app.comSetup.committed, app.comSetup.factory);
    EXPECT_EQ(app.modemSetup.committed, app.modemSetup.factory);
    EXPECT_EQ(app.selfdialSetup.committed, app.selfdialSetup.factory);
    EXPECT_EQ(app.rs485Setup.committed, app.rs485Setup.factory);
    app.ForEachSettingPage([](SettingPage& page) {
        EXPECT_TRUE(page.saved);
        EXPECT_TRUE(page.written);
    });
    EXPECT_EQ(app.ModemType(), kTelvar1);
    EXPECT_TRUE(app.description.empty());
    EXPECT_TRUE(app.currentFileName.empty());
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0);
}

TEST(FactoryValues, ComPage) {
    const ComSettings f = CModemWizardApp().comSetup.factory;
    EXPECT_EQ(f, (ComSettings{0, 9600, Parity::kNone, DataBits::kEight, StopBits::kOne,
                              FlowControl::kHardware}));
}

TEST(FactoryValues, ModemPageIncludingTheFourLeftOpen) {
    const ModemSettings f = CModemWizardApp().modemSetup.factory;
    EXPECT_EQ(f.autoAnswer, 1);
    EXPECT_EQ(f.answerRings, 1);
    EXPECT_EQ(f.ignoreDtr, 1);
    EXPECT_EQ(f.ignoreCarrier, 0);
    EXPECT_EQ(f.disableCorrection, 0);
    EXPECT_EQ(f.disableEcho, 0);
    EXPECT_EQ(f.disableCompression, 0);
    EXPECT_EQ(f.flowControl, FlowControl::kHardware);
    EXPECT_EQ(f.powerSave, 0);
    EXPECT_EQ(f.powerSaveTime, 5);  // 30 seconds
    EXPECT_EQ(f.detectSpeed, DetectSpeed::kAuto);
    EXPECT_EQ(f.maxSpeed, 9600);
    EXPECT_EQ(f.speed, 9600);
    EXPECT_EQ(f.userString, "");
}

TEST(FactoryValues, SelfDialPageIncludingTheTwoLeftOpen) {
    const SelfDialSettings f = CModemWizardApp().selfdialSetup.factory;
    EXPECT_EQ(f.country, "United States of America");
    EXPECT_EQ(f.enableSelfDial, 0);
    EXPECT_EQ(f.phoneNumber1, "");
    EXPECT_EQ(f.phoneNumber2, "");
    EXPECT_EQ(f.dialOrder, DialOrder::kFirstNumberOnly);
    EXPECT_EQ(f.transmitId, 0);
    EXPECT_EQ(f.idMessage, "");
    EXPECT_EQ(f.sendDelay, 20);
    EXPECT_EQ(f.ackMessage, "");
    EXPECT_EQ(f.resendCount, 0);
    EXPECT_EQ(f.resendDelay, 20);
    EXPECT_EQ(f.retry, 0);
    EXPECT_EQ(f.retryCount, 2);
    EXPECT_EQ(f.retryDelay, 1200);
    EXPECT_EQ(f.blockUntilConnection, 0);
    EXPECT_EQ(f.continuousConnection, 0);
}

TEST(FactoryValues, Rs485Page) {
    EXPECT_EQ(CModemWizardApp().rs485Setup.factory,
              (Rs485Settings{Rs485Mode::kDisabled, false, false}));
}

}  // namespace
}  // namespace telvar
