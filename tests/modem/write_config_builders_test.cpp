#include <gtest/gtest.h>

#include "app/modem_wizard_app.h"

namespace telvar {
namespace {

// The page's builders must read each setting from the page that owns it: the numbers from the
// Self-Dialing page, the line codes from the COM page, the firmware version as the Self-Dialing
// page holds it at the moment of the call.
TEST(CWriteConfigBuilders, ReadTheCommittedValuesOfTheOwningPages) {
    CModemWizardApp app;
    app.selfdialSetup.committed.phoneNumber1 = "111";
    app.selfdialSetup.committed.phoneNumber2 = "222";
    app.selfdialSetup.committed.idMessage = "ID";
    app.selfdialSetup.committed.ackMessage = "OK";
    app.selfdialSetup.committed.continuousConnection = 1;
    app.modemSetup.committed.userString = "&V";
    app.modemSetup.committed.detectSpeed = 1;
    app.modemSetup.committed.speed = 4800;
    app.comSetup.committed.baudRate = 19200;
    app.comSetup.committed.parity = 1;  // "Odd"
    app.rs485Setup.committed = {0, 1, 1};
    const CWriteConfig& page = app.writeConfig;

    EXPECT_EQ(page.BuildStoredNumberCommand(0), "AT&Z0=111\r\n");
    EXPECT_EQ(page.BuildStoredNumberCommand(1), "AT&Z1=222\r\n");
    EXPECT_EQ(page.BuildModemOptionsCommand(), "AT&D0&K3S0=1S24=0\r\n");
    EXPECT_EQ(page.BuildModulationCommand(2), "AT+MS=V34,0,4800,4800\r\n");
    EXPECT_EQ(page.BuildUserCommand(), "AT&V\r\n");
    EXPECT_EQ(page.BuildIdRecord().substr(0, 7), "I024944");
    EXPECT_EQ(page.BuildAckRecord().substr(0, 7), "K024F4B");
    EXPECT_EQ(page.BuildRS485Record(), "C030316040323");
    EXPECT_EQ(page.BuildSelfDialRecord(), "S0014001404B0000200000403E5");
    app.selfdialSetup.firmwareVersion = 0x0105;
    EXPECT_EQ(page.BuildSelfDialRecord(), "S0014001404B000028000040365");
}

}  // namespace
}  // namespace telvar
