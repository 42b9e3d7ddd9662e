// The telnet layer under a device server's port: libtelnet's escaping and decoding as the
// session uses them, what the session does where libtelnet falls short, and the option
// negotiation.
#include <gtest/gtest.h>

// libtelnet's header uses size_t without including what declares it.
#include <cstddef>

#include <libtelnet.h>

#include <string>
#include <vector>

#include "serial/telnet_negotiation.h"
#include "serial/telnet_session.h"

namespace telvar {
namespace {

using Kind = TelnetEvent::Kind;

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

TelnetEvent Data(std::string bytes) {
    return {Kind::kData, 0, 0, std::move(bytes)};
}
TelnetEvent Command(int verb, int option) {
    return {Kind::kCommand, static_cast<std::uint8_t>(verb), static_cast<std::uint8_t>(option), {}};
}
TelnetEvent Sub(int option, std::string payload) {
    return {Kind::kSubnegotiation, 0, static_cast<std::uint8_t>(option), std::move(payload)};
}

TEST(TelnetEncodingTest, DoublesEvery255) {
    TelnetSession session;
    EXPECT_EQ(session.EncodeData(Bytes({'A', 255, 0, 255, 255})),
              Bytes({'A', 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(session.EncodeData("AT\r\n"), "AT\r\n");
    EXPECT_EQ(session.Command(telnet::kWill, 44), Bytes({255, 251, 44}));
    EXPECT_EQ(session.Subnegotiation(44, Bytes({1, 0, 0, 0, 255})),
              Bytes({255, 250, 44, 1, 0, 0, 0, 255, 255, 255, 240}));
    EXPECT_EQ(TelnetCommand(telnet::kDont, 1), Bytes({255, 254, 1}));
    EXPECT_EQ(TelnetSubnegotiation(44, Bytes({108})), Bytes({255, 250, 44, 108, 255, 240}));
}

struct DecodeCase {
    std::string name;
    std::vector<std::string> pieces;  // as the reads bring them
    std::vector<TelnetEvent> events;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class TelnetDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TelnetDecodeTest, SplitsTheServersBytes) {
    TelnetSession session;
    std::vector<TelnetEvent> events;
    for (const std::string& piece : GetParam().pieces) {
        for (TelnetEvent& event : session.Decode(piece)) {
            // Data split by a read boundary is still one reply for the test's eyes.
            if (event.kind == Kind::kData && !events.empty() && events.back().kind == Kind::kData) {
                events.back().bytes += event.bytes;
            } else {
                events.push_back(std::move(event));
            }
        }
    }
    EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TelnetDecodeTest,
    ::testing::Values(DecodeCase{"PlainData", {"OKSD\r\n"}, {Data("OKSD\r\n")}},
                      DecodeCase{"DoubledIacIsOneDataByte",
                                 {Bytes({'M', 255, 255, '='})},
                                 {Data(Bytes({'M', 255, '='}))}},
                      DecodeCase{"IacPairSplitAcrossReads",
                                 {Bytes({'A', 255}), Bytes({255, 'B'})},
                                 {Data(Bytes({'A', 255, 'B'}))}},
                      DecodeCase{
                          "Ser2netGreeting",
                          {Bytes({255, 251, 3,   255, 253, 3,   255, 251, 1,   255, 254,
                                  1,   255, 253, 0,   255, 251, 0,   255, 253, 44})},
                          {Command(251, 3), Command(253, 3), Command(251, 1), Command(254, 1),
                           Command(253, 0), Command(251, 0), Command(253, 44)}},
                      DecodeCase{"CommandBetweenData",
                                 {Bytes({'O', 'K', 255, 253, 0, '\r', '\n'})},
                                 {Data("OK"), Command(253, 0), Data("\r\n")}},
                      DecodeCase{"SubnegotiationWithDoubledIac",
                                 {Bytes({255, 250, 44, 101, 0, 0, 255, 255, 0, 255, 240})},
                                 {Sub(44, Bytes({101, 0, 0, 255, 0}))}},
                      DecodeCase{"SubnegotiationCutEverywhere",
                                 {Bytes({255}), Bytes({250}), Bytes({44}), Bytes({106, 4}),
                                  Bytes({255}), Bytes({240}), "x"},
                                 {Sub(44, Bytes({106, 4})), Data("x")}},
                      DecodeCase{"OtherCommandsCarryNothing",
                                 {Bytes({'a', 255, 241, 'b', 255, 249, 255, 242, 'c'})},
                                 {Data("abc")}},
                      // A server's slip: what follows the stray byte up to IAC SE is no data.
                      DecodeCase{"StrayByteAfterIacInSubnegotiation",
                                 {Bytes({255, 250, 44, 106, 255, 1, 8, 255, 240, 'y'})},
                                 {Sub(44, Bytes({106})), Data("y")}},
                      DecodeCase{"MalformedTerminalTypeKeepsTheDataAfterIt",
                                 {Bytes({255, 250, 24, 255, 240, 'z'})},
                                 {Sub(24, ""), Data("z")}}),
    [](const auto& info) { return info.param.name; });

// A subnegotiation that never ends passes libtelnet's buffer: none of it may reach the modem's
// replies as data.
TEST(TelnetDecodeTest, EndlessSubnegotiationIsNoData) {
    TelnetSession session;
    std::vector<TelnetEvent> events = session.Decode(Bytes({255, 250, 44}));
    for (int i = 0; i < 10; ++i) {
        const std::vector<TelnetEvent> more = session.Decode(std::string(10000, 'x'));
        events.insert(events.end(), more.begin(), more.end());
    }
    const std::vector<TelnetEvent> end = session.Decode(Bytes({255, 240, 'y'}));
    events.insert(events.end(), end.begin(), end.end());
    EXPECT_EQ(events, std::vector<TelnetEvent>{Data("y")});
}

// A COMPRESS2 subnegotiation that nobody asked for sets libtelnet decompressing, and what comes
// next is lost until zlib gives up on it: the loss is said, and the stream carries on.
TEST(TelnetDecodeTest, UnaskedCompressionIsReportedAsLostData) {
    TelnetSession session;
    EXPECT_EQ(session.Decode(Bytes({255, 250, 86, 255, 240}) + "OK"),
              (std::vector<TelnetEvent>{Sub(86, ""), TelnetEvent{Kind::kDataLost, 0, 0, {}}}));
    EXPECT_EQ(session.Decode("AT"), std::vector<TelnetEvent>{Data("AT")});
}

// What libtelnet does alone, where it falls short of what a serial line needs; the session and
// the negotiation above make up for each.
class Libtelnet {
public:
    explicit Libtelnet(const telnet_telopt_t* options, unsigned char flags = 0)
        : telnet_(telnet_init(options, &Libtelnet::Record, flags, this)) {}
    ~Libtelnet() { telnet_free(telnet_); }
    Libtelnet(const Libtelnet&) = delete;
    Libtelnet& operator=(const Libtelnet&) = delete;

    void Receive(const std::string& bytes) { telnet_recv(telnet_, bytes.data(), bytes.size()); }
    void Negotiate(unsigned char verb, unsigned char option) {
        telnet_negotiate(telnet_, verb, option);
    }
    std::string data;
    std::string sent;
    std::vector<int> negotiations;  // the verbs it told of

private:
    static void Record(telnet_t*, telnet_event_t* event, void* self) {
        auto& me = *static_cast<Libtelnet*>(self);
        switch (event->type) {
            case TELNET_EV_DATA:
                me.data.append(event->data.buffer, event->data.size);
                break;
            case TELNET_EV_SEND:
                me.sent.append(event->data.buffer, event->data.size);
                break;
            case TELNET_EV_WILL:
            case TELNET_EV_WONT:
            case TELNET_EV_DO:
            case TELNET_EV_DONT:
                me.negotiations.push_back(event->type);
                break;
            default:
                break;
        }
    }

    telnet_t* telnet_;
};

const telnet_telopt_t kComPortOptions[] = {{44, TELNET_WILL, TELNET_DONT}, {-1, 0, 0}};

TEST(LibtelnetTest, KeepsSilentWhenTheServerDeclinesAnOptionAskedFor) {
    Libtelnet telnet(kComPortOptions);
    telnet.Negotiate(TELNET_WILL, 44);
    telnet.Receive(Bytes({255, 254, 44}));  // DONT COM-PORT-OPTION
    EXPECT_TRUE(telnet.negotiations.empty());
    // As a proxy it tells of every command, which is how the session runs it.
    Libtelnet proxy(nullptr, TELNET_FLAG_PROXY);
    proxy.Receive(Bytes({255, 254, 44}));
    EXPECT_EQ(proxy.negotiations, std::vector<int>{TELNET_EV_DONT});
}

TEST(LibtelnetTest, PassesTheRestOfABrokenSubnegotiationOnAsData) {
    Libtelnet telnet(nullptr, TELNET_FLAG_PROXY);
    telnet.Receive(Bytes({255, 250, 44, 106, 255, 1, 8, 255, 240}));
    EXPECT_EQ(telnet.data, Bytes({8}));
    Libtelnet endless(nullptr, TELNET_FLAG_PROXY);
    endless.Receive(Bytes({255, 250, 44}) + std::string(100000, 'x'));
    EXPECT_FALSE(endless.data.empty());
}

TEST(LibtelnetTest, DecompressesWithoutBeingAsked) {
    Libtelnet telnet(nullptr, TELNET_FLAG_PROXY);
    telnet.Receive(Bytes({255, 250, 86, 255, 240}) + "OK");
    EXPECT_EQ(telnet.data, "");
}

struct NegotiationCase {
    std::string name;
    bool comPortControl;
    std::vector<std::pair<int, int>> server;  // verb, option, in order
    std::string answers;                      // everything the client answers
    bool accepted;
    bool refused;
};

void PrintTo(const NegotiationCase& c, std::ostream* os) {
    *os << c.name;
}

class TelnetNegotiationTest : public ::testing::TestWithParam<NegotiationCase> {};

TEST_P(TelnetNegotiationTest, AnswersOnlyWhatItDidNotAskFor) {
    const NegotiationCase& c = GetParam();
    TelnetNegotiation negotiation(c.comPortControl);
    negotiation.Request();
    std::string answers;
    for (const auto& [verb, option] : c.server) {
        answers +=
            negotiation.Answer(static_cast<std::uint8_t>(verb), static_cast<std::uint8_t>(option));
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(negotiation.ComPortAccepted(), c.accepted);
    EXPECT_EQ(negotiation.ComPortRefused(), c.refused);
}

constexpr int kWill = 251, kWont = 252, kDo = 253, kDont = 254;

INSTANTIATE_TEST_SUITE_P(
    Cases, TelnetNegotiationTest,
    ::testing::Values(
        // ser2net agrees to everything asked and offers to echo, which is declined.
        NegotiationCase{
            "Ser2net",
            true,
            {{kWill, 3}, {kDo, 3}, {kWill, 1}, {kDont, 1}, {kDo, 0}, {kWill, 0}, {kDo, 44}},
            Bytes({255, kDont, 1}),
            true,
            false},
        NegotiationCase{"ServerDeclinesComPort", true, {{kDont, 44}}, "", false, true},
        NegotiationCase{"AgreedThenWithdrawn",
                        true,
                        {{kDo, 44}, {kDont, 44}},
                        Bytes({255, kWont, 44}),
                        false,
                        true},
        NegotiationCase{"RepeatedAgreementIsNotAnswered",
                        true,
                        {{kDo, 0}, {kDo, 0}, {kWill, 0}, {kWill, 0}},
                        "",
                        false,
                        false},
        NegotiationCase{"UnknownOptionsDeclined",
                        true,
                        {{kDo, 24}, {kWill, 31}},
                        Bytes({255, kWont, 24, 255, kDont, 31}),
                        false,
                        false},
        NegotiationCase{"ServerOffersBinaryUnasked",
                        true,
                        {{kWont, 0}, {kWill, 0}},
                        Bytes({255, kDo, 0}),
                        false,
                        false},
        NegotiationCase{
            "RawPeerIsRefusedComPort", false, {{kDo, 44}}, Bytes({255, kWont, 44}), false, false}),
    [](const auto& info) { return info.param.name; });

TEST(TelnetNegotiationTest, AsksForComPortBinaryAndNoGoAhead) {
    TelnetNegotiation negotiation(true);
    EXPECT_EQ(negotiation.Request(),
              Bytes({255, kWill, 44, 255, kWill, 0, 255, kDo, 0, 255, kWill, 3, 255, kDo, 3}));
}

}  // namespace
}  // namespace telvar
