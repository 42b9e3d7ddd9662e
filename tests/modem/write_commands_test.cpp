#include "modem/write/write_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace telvar {
namespace {

using Lines = std::vector<std::string>;

// A configuration whose every line differs from the factory's, so that a line taken from the
// wrong setting shows.
class WriteCommandsTest : public testing::Test {
protected:
    WriteCommandsTest() {
        SelfDialSettings& selfDial = app.selfDial;
        selfDial.phoneNumber1 = "5551234";
        selfDial.phoneNumber2 = "5559876";
        selfDial.idMessage = "ABC";
        selfDial.enableSelfDial = 1;
        selfDial.continuousConnection = 1;
        selfDial.resendCount = 1;
        ModemSettings& modem = app.modem;
        modem.autoAnswer = 0;
        modem.ignoreDtr = 0;
        modem.flowControl = FlowControl::kSoftware;
        modem.detectSpeed = DetectSpeed::kFixed;
        modem.speed = 14400;
        modem.userString = "X4";
        app.rs485 = {Rs485Mode::kTwoWireRs485, true, false};
    }

    static Lines Block(const std::string& modulationLine) {
        return {"+++",
                "AT&F0&W0\r\n",
                "ATI3\r\n",
                "AT&Z0=5551234\r\n",
                "AT&Z1=5559876\r\n",
                "AT&K4S24=0\r\n",
                modulationLine,
                "ATX4\r\n",
                "AT&W0\r\n"};
    }

    static Lines Append(Lines lines, const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    }

    Configuration app;
};

TEST_F(WriteCommandsTest, SendsTheCommandBlockThenTheRecordsOfTheModemType) {
    const std::string idRecord = "I03414243" + std::string(58, '0') + "C9";
    const std::string noAck = "K" + std::string(68, '0');
    const struct {
        const char* name;
        ModemType modemType;
        int firmwareVersion;
        int form;
        Lines expected;
    } cases[] = {
        {"TELVAR-1, form 1", kTelvar1, 0, 1, Block("AT+MS=11,0,14400,14400\r\n")},
        {"TELVAR-1, form 2", kTelvar1, 0, 2, Block("AT+MS=V34,0,14400,14400\r\n")},
        {"TELVAR-2, version unknown", kTelvar2, 0, 1,
         Append(Block("AT+MS=11,0,14400,14400\r\n"),
                {idRecord, noAck, "S0014001404B0010201000200E2", "AT&W0\r\n"})},
        {"TELVAR-2, V1.05", kTelvar2, 0x0105, 1,
         Append(Block("AT+MS=11,0,14400,14400\r\n"),
                {idRecord, noAck, "S0014001404B001028100020062", "AT&W0\r\n"})},
        {"TELVAR-3", kTelvar3, 0x0105, 2,
         Append(Block("AT+MS=V34,0,14400,14400\r\n"), {"C01011602001A"})},
        {"type outside the list sends no records", static_cast<ModemType>(7), 0, 1,
         Block("AT+MS=11,0,14400,14400\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.modemType = c.modemType;
        app.selfDialFirmwareVersion = c.firmwareVersion;
        EXPECT_EQ(WriteCommands(app, c.form), c.expected);
    }
}

TEST(ModulationForm, IsTwoWhenTheVersionReplyHoldsACapitalP) {
    const struct {
        std::string reply;
        int form;
    } cases[] = {
        {"", 1},
        {"\r\nV.34 P2109\r\nOK\r\n", 2},
        {"\r\nModel 336p\r\nOK\r\n", 1},
        {"ERROR\r\n", 1},
        {std::string("OK\0P", 4), 1},  // the search stops at a zero byte
        {std::string("P\0", 2), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModulationForm(c.reply), c.form) << testing::PrintToString(c.reply);
    }
}

}  // namespace
}  // namespace telvar
