#include <gtest/gtest.h>

#include "app/modem_wizard_app.h"
#include "modem/self_dial_record.h"
#include "modem/write/at_command_builders.h"
#include "modem/write/rs485_record.h"
#include "modem/write/text_records.h"

namespace telvar {
namespace {

// The configuration the application object gives out holds each setting of the page that owns
// it, so that the builders read it there: the numbers from the Self-Dialing page, the line codes
// from the COM page, the firmware version as the Self-Dialing page holds it at that moment.
TEST(WriteBuilders, ReadTheCommittedValuesOfTheOwningPages) {
    CModemWizardApp app;
    app.selfdialSetup.committed.phoneNumber1 = "111";
    app.selfdialSetup.committed.phoneNumber2 = "222";
    app.selfdialSetup.committed.idMessage = "ID";
    app.selfdialSetup.committed.ackMessage = "OK";
    app.selfdialSetup.committed.continuousConnection = 1;
    app.modemSetup.committed.userString = "&V";
    app.modemSetup.committed.detectSpeed = DetectSpeed::kFixed;
    app.modemSetup.committed.speed = 4800;
    app.comSetup.committed.baudRate = 19200;
    app.comSetup.committed.parity = Parity::kOdd;  // "Odd"
    app.rs485Setup.committed = {Rs485Mode::kFourWireRs422, true, true};
    Configuration page = app.GetConfiguration();

    EXPECT_EQ(BuildStoredNumberCommand(page.selfDial, 0), "AT&Z0=111\r\n");
    EXPECT_EQ(BuildStoredNumberCommand(page.selfDial, 1), "AT&Z1=222\r\n");
    EXPECT_EQ(BuildModemOptionsCommand(page.modem), "AT&D0&K3S0=1S24=0\r\n");
    EXPECT_EQ(BuildModulationCommand(page.modem, 2), "AT+MS=V34,0,4800,4800\r\n");
    EXPECT_EQ(BuildUserCommand(page.modem), "AT&V\r\n");
    EXPECT_EQ(BuildIdRecord(page.selfDial).substr(0, 7), "I024944");
    EXPECT_EQ(BuildAckRecord(page.selfDial).substr(0, 7), "K024F4B");
    EXPECT_EQ(BuildRS485Record(page.rs485, page.com), "C030316040323");
    EXPECT_EQ(BuildSelfDialRecord(page.selfDial, page.com, page.selfDialFirmwareVersion),
              "S0014001404B0000200000403E5");
    app.selfdialSetup.firmwareVersion = 0x0105;
    page = app.GetConfiguration();
    EXPECT_EQ(BuildSelfDialRecord(page.selfDial, page.com, page.selfDialFirmwareVersion),
              "S0014001404B000028000040365");
}

}  // namespace
}  // namespace telvar
