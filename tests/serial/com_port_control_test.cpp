// The COM-PORT-OPTION of RFC 2217: what the client asks for, how the server's answers are read,
// and the client's bookkeeping of answers, purges, line states and the server's flow control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/com_port_control.h"
#include "serial/rfc2217_client.h"
#include "serial/serial_comm_exception.h"
#include "serial/telnet_session.h"

namespace telvar {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string Answer(std::uint8_t command, std::uint32_t value) {
    return EncodeComPortRequest(
        {static_cast<std::uint8_t>(command + com_port::kServerAnswerOffset), value});
}

TEST(ComPortRequestTest, EncodesTheBaudRateInFourBytesAndTheRestInOne) {
    EXPECT_EQ(EncodeComPortRequest({com_port::kSetBaudRate, 9600}),
              Bytes({255, 250, 44, 1, 0, 0, 0x25, 0x80, 255, 240}));
    // 255 in a value is doubled like any other.
    EXPECT_EQ(EncodeComPortRequest({com_port::kSetBaudRate, 0x0001C2FF}),
              Bytes({255, 250, 44, 1, 0, 0x01, 0xC2, 255, 255, 255, 240}));
    EXPECT_EQ(EncodeComPortRequest({com_port::kSetParity, 4}),
              Bytes({255, 250, 44, 3, 4, 255, 240}));
    EXPECT_EQ(Answer(com_port::kSetBaudRate, 2400),
              Bytes({255, 250, 44, 101, 0, 0, 0x09, 0x60, 255, 240}));
}

struct SettingsCase {
    std::string name;
    std::uint32_t baud;
    std::uint8_t dataBits;
    std::uint8_t parity;
    std::uint8_t stopBits;
    std::int32_t flow;
    std::vector<std::uint32_t> values;  // baud, data size, parity, stop size, DTR, RTS, flow
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class LineSettingRequestsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(LineSettingRequestsTest, SetsWhatTheLocalPortSets) {
    const SettingsCase& c = GetParam();
    COXSerialCommConfig settings;
    settings.baudRate = c.baud;
    settings.dataBits = c.dataBits;
    settings.parity = c.parity;
    settings.stopBits = c.stopBits;
    settings.flowControl = c.flow;
    const std::vector<std::uint8_t> commands = {com_port::kSetBaudRate, com_port::kSetDataSize,
                                                com_port::kSetParity,   com_port::kSetStopSize,
                                                com_port::kSetControl,  com_port::kSetControl,
                                                com_port::kSetControl};
    std::vector<ComPortRequest> expected;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        expected.push_back({commands[i], c.values[i]});
    }
    // Parity, framing, overrun and break are the line errors reported, as on a local port.
    expected.push_back({com_port::kSetLineStateMask, 0x1E});
    EXPECT_EQ(LineSettingRequests(settings), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LineSettingRequestsTest,
    ::testing::Values(
        SettingsCase{"Microcontroller",
                     9600,
                     8,
                     kParityNone,
                     kOneStopBit,
                     kFlowNone,
                     {9600, 8, 1, 1, 8, 11, 1}},
        SettingsCase{"OddHardware",
                     2400,
                     7,
                     kParityOdd,
                     kTwoStopBits,
                     kFlowHardware,
                     {2400, 7, 2, 2, 8, 11, 3}},
        SettingsCase{"EvenXonXoff",
                     19200,
                     7,
                     kParityEven,
                     kOneStopBit,
                     kFlowXonXoff,
                     {19200, 7, 3, 1, 8, 11, 2}},
        SettingsCase{"Mark", 300, 8, kParityMark, kOneStopBit, kFlowNone, {300, 8, 4, 1, 8, 11, 1}},
        SettingsCase{"Space",
                     115200,
                     8,
                     kParitySpace,
                     kTwoStopBits,
                     kFlowNone,
                     {115200, 8, 5, 2, 8, 11, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(ComPortAnswerTest, ReadsTheServersAnswers) {
    EXPECT_EQ(ParseComPortAnswer(Bytes({101, 0, 0, 0x25, 0x80})),
              (ComPortAnswer{com_port::kSetBaudRate, 9600}));
    EXPECT_EQ(ParseComPortAnswer(Bytes({105, 3})), (ComPortAnswer{com_port::kSetControl, 3}));
    EXPECT_EQ(ParseComPortAnswer(Bytes({106, 0x14})),
              (ComPortAnswer{com_port::kNotifyLineState, 0x14}));
    EXPECT_EQ(ParseComPortAnswer(Bytes({108})), (ComPortAnswer{com_port::kFlowControlSuspend, 0}));
    EXPECT_FALSE(ParseComPortAnswer(Bytes({3, 4})));  // the client's own command number
    EXPECT_FALSE(ParseComPortAnswer(Bytes({103})));   // no value
    EXPECT_FALSE(ParseComPortAnswer(Bytes({106})));
}

struct RefusalCase {
    std::string name;
    ComPortRequest request;
    ComPortAnswer answer;
    bool answers;
    bool refused;
    std::string description;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class ComPortRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ComPortRefusalTest, AnyOtherValueIsARefusal) {
    const RefusalCase& c = GetParam();
    EXPECT_EQ(AnswersRequest(c.answer, c.request), c.answers);
    EXPECT_EQ(Refuses(c.answer, c.request), c.refused);
    if (c.refused) {
        EXPECT_EQ(DescribeRefusal(c.request, c.answer), c.description);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ComPortRefusalTest,
    ::testing::Values(
        RefusalCase{"BaudKept", {1, 2400}, {1, 2400}, true, false, ""},
        RefusalCase{"BaudRefused",
                    {1, 2400},
                    {1, 9600},
                    true,
                    true,
                    "the baud rate 2400 (its port has 9600)"},
        RefusalCase{
            "ParityRefused", {3, 4}, {3, 1}, true, true, "the parity Mark (its port has None)"},
        RefusalCase{
            "DataBitsRefused", {2, 7}, {2, 8}, true, true, "the data bits 7 (its port has 8)"},
        RefusalCase{
            "StopBitsRefused", {4, 2}, {4, 1}, true, true, "the stop bits 2 (its port has 1)"},
        RefusalCase{"FlowRefused",
                    {5, 3},
                    {5, 1},
                    true,
                    true,
                    "the flow control Hardware (its port has None)"},
        RefusalCase{"DtrRefused", {5, 8}, {5, 9}, true, true, "DTR on (its port has off)"},
        // SET-CONTROL answers carry their setting in the value: a DTR answer says nothing of
        // RTS or the flow control.
        RefusalCase{"DtrAnswerIsNotAboutRts", {5, 11}, {5, 8}, false, false, ""},
        RefusalCase{"FlowAnswerIsNotAboutDtr", {5, 8}, {5, 3}, false, false, ""},
        RefusalCase{"OtherCommand", {1, 2400}, {2, 8}, false, false, ""},
        RefusalCase{"MaskIsNeverRefused", {10, 0x1E}, {10, 0}, true, false, ""}),
    [](const auto& info) { return info.param.name; });

struct LineStateCase {
    std::uint8_t state;
    LineErrorState errors;
    std::int32_t cause;
};

TEST(LineStateTest, ReportsBecomeTheLocalPortsLineErrors) {
    const LineStateCase cases[] = {
        {0x00, {}, kCauseNone},
        {0x01, {}, kCauseNone},  // data ready
        {0x60, {}, kCauseNone},  // transmitter empty
        {0x02, {.overrun = true}, kCauseOverrun},
        {0x04, {.parity = true}, kCauseParity},
        {0x08, {.framing = true}, kCauseFrame},
        {0x10, {.lineBreak = true}, kCauseBreak},
        {0x1E, {.parity = true, .overrun = true, .framing = true, .lineBreak = true}, kCauseParity},
        {0x18, {.framing = true, .lineBreak = true}, kCauseFrame},
    };
    for (const LineStateCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(LineErrorsOfLineState(c.state), c.errors);
        EXPECT_EQ(CauseOf(LineErrorsOfLineState(c.state)), c.cause);
    }
}

// A client that has been accepted by the server and asked for its line settings.
class Rfc2217ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client_.Start();
        std::string answers;
        client_.Receive(Bytes({255, 253, 44}), answers);
        ASSERT_TRUE(client_.ComPortAccepted());
        client_.RequestLineSettings(COXSerialCommConfig{});
    }

    Rfc2217Client::Received Receive(const std::string& bytes) {
        std::string answers;
        return client_.Receive(bytes, answers);
    }

    std::string PurgeAnswer(std::uint8_t which) { return Answer(com_port::kPurgeData, which); }

    Rfc2217Client client_;
};

TEST_F(Rfc2217ClientTest, UnconfirmedSettingsAreTakenAsSetOnceThePurgeIsAnswered) {
    Receive(Answer(com_port::kSetBaudRate, 9600) + Answer(com_port::kSetParity, 1));
    EXPECT_FALSE(client_.LineSettingsAnswered());
    // No answer to DTR, RTS or the flow control, as ser2net in front of a pseudo-terminal.
    Receive(PurgeAnswer(com_port::kPurgeBoth));
    EXPECT_TRUE(client_.LineSettingsAnswered());
    EXPECT_EQ(client_.Refusal(), "");
}

TEST_F(Rfc2217ClientTest, FirstRefusalIsKept) {
    Receive(Answer(com_port::kSetDataSize, 7) + Answer(com_port::kSetStopSize, 2));
    EXPECT_EQ(client_.Refusal(), "the data bits 8 (its port has 7)");
}

TEST_F(Rfc2217ClientTest, AnswerAfterThePurgeIsNoLongerAwaited) {
    Receive(PurgeAnswer(com_port::kPurgeBoth) + Answer(com_port::kSetBaudRate, 300));
    EXPECT_EQ(client_.Refusal(), "");
}

TEST_F(Rfc2217ClientTest, DataBeforeAPurgesAnswerIsDropped) {
    EXPECT_EQ(Receive("early").dropped, "early");
    Receive(PurgeAnswer(com_port::kPurgeBoth));
    client_.PurgeReceive();
    client_.PurgeTransmit();
    const Rfc2217Client::Received received =
        Receive("stale" + PurgeAnswer(com_port::kPurgeReceive) + "fresh" +
                PurgeAnswer(com_port::kPurgeTransmit));
    EXPECT_EQ(received.dropped, "stale");
    EXPECT_EQ(received.data, "fresh");
    EXPECT_FALSE(client_.AwaitingPurge());
}

TEST_F(Rfc2217ClientTest, UnansweredTransmitPurgeDropsNoData) {
    Receive(PurgeAnswer(com_port::kPurgeBoth));
    client_.PurgeTransmit();
    EXPECT_EQ(Receive("reply").data, "reply");
    client_.PurgeReceive();
    EXPECT_EQ(Receive("lost").dropped, "lost");
    client_.GiveUpOnPurges();
    EXPECT_EQ(Receive("kept").data, "kept");
}

TEST_F(Rfc2217ClientTest, LineStateReportsAddUpUntilTaken) {
    Receive(Answer(com_port::kNotifyLineState, com_port::kParityError) +
            Answer(com_port::kNotifyLineState, com_port::kBreakDetect));
    EXPECT_EQ(client_.TakeLineErrors(), (LineErrorState{.parity = true, .lineBreak = true}));
    EXPECT_EQ(client_.TakeLineErrors(), LineErrorState{});
}

// What a server sends, byte for byte as RFC 2217 writes it: IAC 255, SB 250, SE 240,
// COM-PORT-OPTION 44, and the server's command numbers (the client's plus 100):
// NOTIFY-LINESTATE 106, NOTIFY-MODEMSTATE 107, FLOWCONTROL-SUSPEND 108, FLOWCONTROL-RESUME 109.
struct ServerMessageCase {
    std::string name;
    std::string bytes;
    bool suspended;
    LineErrorState errors;
    std::string data;
};

void PrintTo(const ServerMessageCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kSuspend = Bytes({255, 250, 44, 108, 255, 240});
const std::string kResume = Bytes({255, 250, 44, 109, 255, 240});

class ServerMessageTest : public Rfc2217ClientTest,
                          public ::testing::WithParamInterface<ServerMessageCase> {};

TEST_P(ServerMessageTest, TakesTheRfcsBytes) {
    const ServerMessageCase& c = GetParam();
    Receive(PurgeAnswer(com_port::kPurgeBoth));
    EXPECT_EQ(Receive(c.bytes).data, c.data);
    EXPECT_EQ(client_.Suspended(), c.suspended);
    EXPECT_EQ(client_.TakeLineErrors(), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc2217, ServerMessageTest,
    ::testing::Values(
        // "IAC SB COM-PORT-OPTION FLOWCONTROL-SUSPEND IAC SE": no value byte.
        ServerMessageCase{"FlowControlSuspend", kSuspend, true, {}, ""},
        ServerMessageCase{"FlowControlResume", kSuspend + kResume, false, {}, ""},
        ServerMessageCase{"SuspendBetweenData", "AT" + kSuspend + "\r\n", true, {}, "AT\r\n"},
        ServerMessageCase{"ResumeBeforeSuspend", kResume + kSuspend, true, {}, ""},
        // A server that adds a value byte all the same is understood too.
        ServerMessageCase{
            "SuspendWithAValueByte", Bytes({255, 250, 44, 108, 0, 255, 240}), true, {}, ""},
        // "IAC SB COM-PORT-OPTION NOTIFY-LINESTATE <value> IAC SE"
        ServerMessageCase{"LineStateParity",
                          Bytes({255, 250, 44, 106, 4, 255, 240}),
                          false,
                          {.parity = true},
                          ""},
        ServerMessageCase{"LineStateFramingAndBreak",
                          Bytes({255, 250, 44, 106, 0x18, 255, 240}),
                          false,
                          {.framing = true, .lineBreak = true},
                          ""},
        // A line state without its value says nothing.
        ServerMessageCase{
            "LineStateWithoutValue", Bytes({255, 250, 44, 106, 255, 240}), false, {}, ""},
        // "IAC SB COM-PORT-OPTION NOTIFY-MODEMSTATE <value> IAC SE": carrier and CTS, not errors.
        ServerMessageCase{
            "ModemState", Bytes({255, 250, 44, 107, 0x90, 255, 240}) + "x", false, {}, "x"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Rfc2217ClientTest, DataIsEscapedAndUnescaped) {
    Receive(PurgeAnswer(com_port::kPurgeBoth));
    EXPECT_EQ(client_.EncodeData(Bytes({255, 'A'})), Bytes({255, 255, 'A'}));
    EXPECT_EQ(Receive(Bytes({'M', 255, 255, '='})).data, Bytes({'M', 255, '='}));
}

}  // namespace
}  // namespace telvar
