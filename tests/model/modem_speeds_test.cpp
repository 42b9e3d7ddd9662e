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
        app.rs485Setup.committed.mode = c.rs485Mode;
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
