#include <gtest/gtest.h>

#include "app/modem_wizard_app.h"
#include "pages/modem_speeds.h"

namespace telvar {
namespace {

using Items = std::vector<std::string_view>;

TEST(ModemSpeeds, MicrocontrollerModelsStartAt2400) {
    EXPECT_EQ(ModemSpeedItems(kTelvar1),
              (Items{"300", "1200", "2400", "4800", "9600", "14400", "19200", "28800", "33600"}));
    const Items microcontroller{"2400", "4800", "9600", "14400", "19200", "28800", "33600"};
    EXPECT_EQ(ModemSpeedItems(kTelvar2), microcontroller);
    EXPECT_EQ(ModemSpeedItems(kTelvar3), microcontroller);
}

TEST(ModemSpeeds, ASpeedTheListLacksShows9600) {
    const Items telvar1 = ModemSpeedItems(kTelvar1);
    const Items telvar2 = ModemSpeedItems(kTelvar2);
    EXPECT_EQ(telvar1[SpeedItemToSelect(telvar1, "300")], "300");
    EXPECT_EQ(telvar2[SpeedItemToSelect(telvar2, "300")], "9600");
    EXPECT_EQ(telvar1[SpeedItemToSelect(telvar1, "38400")], "9600");
    EXPECT_EQ(telvar2[SpeedItemToSelect(telvar2, "33600")], "33600");
    EXPECT_EQ(telvar2[SpeedItemToSelect(telvar2, "0")], "9600");
    EXPECT_EQ(SpeedItemToSelect(Items{"300"}, "1200"), -1);
}

struct ActivationCase {
    const char* name;
    int modemType;
    int maxSpeed, speed, answerRings, powerSaveTime;
    int shownMaxSpeedItem, shownSpeedItem;  // in the modem type's speed list
    int committedMaxSpeed, committedSpeed, committedRings, committedPowerSaveTime;
};

// Showing the page commits what its lists show: a speed the list lacks falls back to "9600", and
// a count the list lacks to no entry at all.
TEST(ModemActivation, CommitsWhatTheListsShow) {
    const ActivationCase cases[] = {
        {"Listed", kTelvar1, 300, 33600, 3, 50, 0, 8, 300, 33600, 3, 50},
        {"TooSlowForTheMicrocontroller", kTelvar2, 300, 1200, 1, 0, 2, 2, 9600, 9600, 1, 0},
        {"NotAModemSpeed", kTelvar3, 38400, 115200, 255, 5, 2, 2, 9600, 9600, 255, 5},
        {"CountsBeyondTheLists", kTelvar1, 2400, 2400, 256, 51, 2, 2, 2400, 2400, 0, -1},
        {"CountsBelowTheLists", kTelvar1, 2400, 2400, 0, -1, 2, 2, 2400, 2400, 0, -1},
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.name);
        CModemWizardApp app;
        app.readConfig.modemType = c.modemType;
        ModemSettings& m = app.modemSetup.committed;
        m.maxSpeed = c.maxSpeed;
        m.speed = c.speed;
        m.answerRings = c.answerRings;
        m.powerSaveTime = c.powerSaveTime;
        std::vector<std::pair<int, int>> shownItems;
        app.modemSetup.SetShowControls([&] {
            shownItems.emplace_back(app.modemSetup.MaxSpeedItem(), app.modemSetup.SpeedItem());
        });

        app.modemSetup.Activate();

        ASSERT_FALSE(shownItems.empty());
        EXPECT_EQ(shownItems.front(), std::pair(c.shownMaxSpeedItem, c.shownSpeedItem));
        EXPECT_EQ(m.maxSpeed, c.committedMaxSpeed);
        EXPECT_EQ(m.speed, c.committedSpeed);
        EXPECT_EQ(m.answerRings, c.committedRings);
        EXPECT_EQ(m.powerSaveTime, c.committedPowerSaveTime);
        EXPECT_FALSE(app.modemSetup.saved);
        EXPECT_FALSE(app.modemSetup.written);
    }
}

TEST(ModemActivation, StoresTheForcedValuesOfTheTypeRules) {
    CModemWizardApp app;
    app.readConfig.modemType = kTelvar3;
    app.rs485Setup.committed.mode = Rs485Mode::kTwoWireRs485;
    ModemSettings& m = app.modemSetup.committed;
    m.ignoreDtr = 0;
    m.ignoreCarrier = 1;
    m.disableEcho = 0;
    m.flowControl = FlowControl::kSoftware;
    app.modemSetup.Activate();
    EXPECT_EQ(m.ignoreDtr, 1);
    EXPECT_EQ(m.ignoreCarrier, 0);
    EXPECT_EQ(m.disableEcho, 1);
    EXPECT_EQ(m.flowControl, FlowControl::kNone);
}

struct ModemEnablingCase {
    int modemType;
    int rs485Mode;
    int powerSave, disableCorrection, autoAnswer, detectSpeed;
    ModemEnabling expected;
};

TEST(ModemEnablingTable, FollowsTheWorkingValuesAndTheModemType) {
    const ModemEnablingCase cases[] = {
        {kTelvar1, 1, 1, 0, 1, 0, {true, true, true, true, true, true, true, false}},
        {kTelvar1, 1, 0, 1, 0, 1, {false, true, true, true, false, false, false, true}},
        {kTelvar2, 1, 0, 0, 1, 0, {false, true, true, false, true, true, true, false}},
        {kTelvar3, 0, 0, 0, 1, 0, {false, true, false, false, true, true, true, false}},
        {kTelvar3, 1, 0, 0, 1, 0, {false, false, false, false, true, true, true, false}},
        {kTelvar3, 2, 0, 0, 1, 0, {false, true, false, false, true, true, true, false}},
        {kTelvar3, 3, 0, 0, 1, 0, {false, true, true, false, true, true, true, false}},
    };
    for (const ModemEnablingCase& c : cases) {
        CModemWizardApp app;
        app.readConfig.modemType = c.modemType;
        app.rs485Setup.committed.mode = static_cast<Rs485Mode>(c.rs485Mode);
        app.modemSetup.UpdateControls(false);
        ModemWorking& w = app.modemSetup.working;
        w.powerSave = c.powerSave;
        w.disableCorrection = c.disableCorrection;
        w.autoAnswer = c.autoAnswer;
        w.detectSpeed = c.detectSpeed;
        EXPECT_EQ(app.modemSetup.Enabling(), c.expected)
            << "type " << c.modemType << " mode " << c.rs485Mode;
    }
}

}  // namespace
}  // namespace telvar
