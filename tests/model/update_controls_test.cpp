#include <gtest/gtest.h>

#include "app/modem_wizard_app.h"

namespace telvar {
namespace {

class UpdateControls : public ::testing::Test {
protected:
    CModemWizardApp app;
    int shown = 0;
};

TEST_F(UpdateControls, WithoutShowOnlyTheWorkingValuesChange) {
    app.comSetup.SetShowControls([this] { ++shown; });
    app.comSetup.committed.baudRate = 19200;
    app.comSetup.UpdateControls(false);
    EXPECT_EQ(app.comSetup.working.baudText, "19200");
    EXPECT_EQ(shown, 0);
    app.comSetup.UpdateControls(true);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(app.comSetup.saved);
    EXPECT_TRUE(app.comSetup.written);
}

TEST_F(UpdateControls, ComWorkingValuesStartUnselected) {
    EXPECT_EQ(app.comSetup.working.device, -1);
    EXPECT_EQ(app.comSetup.working.baudText, "");
}

TEST_F(UpdateControls, ComCommitTakesTheBaudTextAsANumberAndClearsFlags) {
    app.comSetup.UpdateControls(false);
    app.comSetup.working.baudText = "57600";
    app.comSetup.working.parity = 0;
    app.comSetup.CommitControls();
    EXPECT_EQ(app.comSetup.committed.baudRate, 57600);
    EXPECT_EQ(app.comSetup.committed.parity, Parity::kEven);
    EXPECT_FALSE(app.comSetup.saved);
    EXPECT_FALSE(app.comSetup.written);
}

TEST_F(UpdateControls, ModemConversions) {
    ModemSettings& m = app.modemSetup.committed;
    m.answerRings = 3;
    m.maxSpeed = 300;
    m.speed = 33600;
    m.powerSaveTime = 0;
    app.selfdialSetup.committed.phoneNumber1 = "5551234";
    app.modemSetup.UpdateControls(false);
    const ModemWorking& w = app.modemSetup.working;
    EXPECT_EQ(w.answerRingsIndex, 2);
    EXPECT_EQ(w.maxSpeedText, "300");
    EXPECT_EQ(w.speedText, "33600");
    EXPECT_EQ(w.powerSaveTime, 0);
    EXPECT_EQ(w.phoneNumber1, "5551234");
}

struct ForcedCase {
    int modemType;
    int rs485Mode;
    int ignoreDtr;
    int ignoreCarrier;
    int disableEcho;
    int flowControl;
};

// Committed values: ignoreDtr 0, ignoreCarrier 1, disableEcho 0, flowControl 2.
TEST_F(UpdateControls, ModemTypeAndRs485ModeForceValues) {
    const ForcedCase cases[] = {
        {kTelvar1, 0, 0, 1, 0, 2},  // the RS422/485 mode matters only for TELVAR-3
        {kTelvar2, 0, 0, 0, 0, 2}, {kTelvar3, 0, 1, 0, 0, 0}, {kTelvar3, 1, 1, 0, 1, 0},
        {kTelvar3, 2, 1, 0, 0, 0}, {kTelvar3, 3, 0, 0, 0, 2},
    };
    for (const ForcedCase& c : cases) {
        CModemWizardApp fresh;
        fresh.readConfig.modemType = c.modemType;
        fresh.rs485Setup.committed.mode = static_cast<Rs485Mode>(c.rs485Mode);
        ModemSettings& m = fresh.modemSetup.committed;
        m.ignoreDtr = 0;
        m.ignoreCarrier = 1;
        m.disableEcho = 0;
        m.flowControl = FlowControl::kSoftware;
        fresh.modemSetup.UpdateControls(false);
        const ModemWorking& w = fresh.modemSetup.working;
        SCOPED_TRACE(testing::Message() << "type " << c.modemType << " mode " << c.rs485Mode);
        EXPECT_EQ(w.ignoreDtr, c.ignoreDtr);
        EXPECT_EQ(w.ignoreCarrier, c.ignoreCarrier);
        EXPECT_EQ(w.disableEcho, c.disableEcho);
        EXPECT_EQ(w.flowControl, c.flowControl);
        // Only a commit stores the forced values.
        EXPECT_EQ(m.flowControl, FlowControl::kSoftware);
    }
}

TEST_F(UpdateControls, ModemCommitStoresForcedValuesAndThePhoneNumber) {
    app.readConfig.modemType = kTelvar3;
    app.rs485Setup.committed.mode = Rs485Mode::kTwoWireRs485;
    app.modemSetup.UpdateControls(false);
    app.modemSetup.working.disableCorrection = 1;
    app.modemSetup.working.disableCompression = 0;
    app.modemSetup.working.phoneNumber1 = "123";
    app.modemSetup.working.maxSpeedText = "38400";
    app.modemSetup.CommitControls();
    const ModemSettings& m = app.modemSetup.committed;
    EXPECT_EQ(m.ignoreDtr, 1);
    EXPECT_EQ(m.flowControl, FlowControl::kNone);
    EXPECT_EQ(m.disableEcho, 1);
    EXPECT_EQ(m.ignoreCarrier, 0);
    EXPECT_EQ(m.disableCompression, 1);
    EXPECT_EQ(m.maxSpeed, 38400);
    EXPECT_EQ(app.selfdialSetup.committed.phoneNumber1, "123");
    EXPECT_FALSE(app.modemSetup.saved);
    EXPECT_FALSE(app.modemSetup.written);
    // The Self-Dialing page's flags stay although its phone number changed.
    EXPECT_TRUE(app.selfdialSetup.saved);
    EXPECT_TRUE(app.selfdialSetup.written);
}

struct CorrectionCase {
    std::string phoneNumber1, phoneNumber2, ackMessage;
    std::string expectedPhoneNumber2;
    int expectedDialOrder;
    int expectedResendCount;
};

// Committed before the update: dial order 2, resend count 7.
TEST_F(UpdateControls, SelfDialCorrectionsRunFirstAndLeaveTheFlags) {
    const CorrectionCase cases[] = {
        {"", "5552", "", "", 0, 1},    // no first number: no second, no dial order
        {"1", "", "ACK", "", 0, 7},    // no second number: first number only
        {"1", "2", "", "2", 2, 1},     // no acknowledgement: sent once
        {"1", "2", "ACK", "2", 2, 7},  // nothing to correct
    };
    for (const CorrectionCase& c : cases) {
        CModemWizardApp fresh;
        SelfDialSettings& s = fresh.selfdialSetup.committed;
        s.phoneNumber1 = c.phoneNumber1;
        s.phoneNumber2 = c.phoneNumber2;
        s.ackMessage = c.ackMessage;
        s.dialOrder = DialOrder::kSecondAfterRetries;
        s.resendCount = 7;
        fresh.selfdialSetup.UpdateControls(false);
        SCOPED_TRACE("numbers '" + c.phoneNumber1 + "' '" + c.phoneNumber2 + "' ack '" +
                     c.ackMessage + "'");
        EXPECT_EQ(s.phoneNumber2, c.expectedPhoneNumber2);
        EXPECT_EQ(s.dialOrder, static_cast<DialOrder>(c.expectedDialOrder));
        EXPECT_EQ(s.resendCount, c.expectedResendCount);
        EXPECT_EQ(fresh.selfdialSetup.working.phoneNumber2, c.expectedPhoneNumber2);
        EXPECT_EQ(fresh.selfdialSetup.working.dialOrder, c.expectedDialOrder);
        EXPECT_TRUE(fresh.selfdialSetup.saved);
        EXPECT_TRUE(fresh.selfdialSetup.written);
    }
}

TEST_F(UpdateControls, FactoryResendCountBecomesOne) {
    EXPECT_EQ(app.selfdialSetup.committed.resendCount, 0);
    app.selfdialSetup.UpdateControls(false);
    EXPECT_EQ(app.selfdialSetup.committed.resendCount, 1);
}

TEST_F(UpdateControls, SelfDialDelaysBecomeSecondsAndMinutes) {
    SelfDialSettings& s = app.selfdialSetup.committed;
    s.sendDelay = 15;
    s.resendDelay = 65535;
    s.retryDelay = 1000;
    app.selfdialSetup.UpdateControls(false);
    EXPECT_FLOAT_EQ(app.selfdialSetup.working.sendDelaySeconds, 1.5f);
    EXPECT_FLOAT_EQ(app.selfdialSetup.working.resendDelaySeconds, 6553.5f);
    EXPECT_FLOAT_EQ(app.selfdialSetup.working.retryDelayMinutes, 1000.0f / 600.0f);
}

struct StationCase {
    int mode;
    int endStation;  // working value with both stations committed as 1
    int masterStation;
};

// The port's mode decides which stations it can have; the committed flags stay as they were.
TEST_F(UpdateControls, Rs485StationsFollowTheMode) {
    const StationCase cases[] = {
        {0, 1, 0},  // 4 Wire RS422: no master station
        {1, 1, 1},  // 2 Wire RS485
        {2, 1, 1},  // 4 Wire RS485
        {3, 0, 0},  // port disabled: neither
    };
    for (const StationCase& c : cases) {
        CModemWizardApp fresh;
        fresh.rs485Setup.committed = {static_cast<Rs485Mode>(c.mode), true, true};
        fresh.rs485Setup.UpdateControls(false);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        EXPECT_EQ(fresh.rs485Setup.working,
                  (Rs485Settings{static_cast<Rs485Mode>(c.mode), c.endStation != 0,
                                 c.masterStation != 0}));
        EXPECT_EQ(fresh.rs485Setup.committed,
                  (Rs485Settings{static_cast<Rs485Mode>(c.mode), true, true}));
    }
}

TEST_F(UpdateControls, Rs485CommitStoresTheStationsTheControlsShow) {
    CRS485Setup& page = app.rs485Setup;
    page.committed = {Rs485Mode::kTwoWireRs485, true, true};
    page.UpdateControls(false);
    // The user picks the disabled port with both boxes still checked: the flags go with it.
    page.working.mode = Rs485Mode::kDisabled;
    page.CommitControls();
    EXPECT_EQ(page.committed, (Rs485Settings{Rs485Mode::kDisabled, true, true}));
    EXPECT_EQ(page.working, (Rs485Settings{Rs485Mode::kDisabled, false, false}));
    // The next commit stores what the boxes then show.
    page.working.mode = Rs485Mode::kTwoWireRs485;
    page.CommitControls();
    EXPECT_EQ(page.committed, (Rs485Settings{Rs485Mode::kTwoWireRs485, false, false}));
}

}  // namespace
}  // namespace telvar
