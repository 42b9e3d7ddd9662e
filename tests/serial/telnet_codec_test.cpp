// The telnet layer under a device server's port: escaping, decoding in pieces, and the option
// negotiation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/telnet_codec.h"
#include "serial/telnet_negotiation.h"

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
    EXPECT_EQ(EscapeTelnetData(Bytes({'A', 255, 0, 255, 255})),
              Bytes({'A', 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(EscapeTelnetData("AT\r\n"), "AT\r\n");
    EXPECT_EQ(TelnetCommand(telnet::kWill, 44), Bytes({255, 251, 44}));
    EXPECT_EQ(TelnetSubnegotiation(44, Bytes({1, 0, 0, 0, 255})),
              Bytes({255, 250, 44, 1, 0, 0, 0, 255, 255, 255, 240}));
}

struct DecodeCase {
    std::string name;
    std::vector<std::string> pieces;  // as the reads bring them
    std::vector<TelnetEvent> events;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class TelnetDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TelnetDecoderTest, SplitsTheServersBytes) {
    TelnetDecoder decoder;
    std::vector<TelnetEvent> events;
    for (const std::string& piece : GetParam().pieces) {
        for (TelnetEvent& event : decoder.Decode(piece)) {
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
    Cases, TelnetDecoderTest,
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
                      DecodeCase{"StrayIacInSubnegotiationIsDropped",
                                 {Bytes({255, 250, 44, 106, 255, 1, 8, 255, 240})},
                                 {Sub(44, Bytes({106, 8}))}}),
    [](const auto& info) { return info.param.name; });

TEST(TelnetDecoderTest, EndlessSubnegotiationIsCut) {
    TelnetDecoder decoder;
    decoder.Decode(Bytes({255, 250, 44}));
    decoder.Decode(std::string(100000, 'x'));
    const std::vector<TelnetEvent> events = decoder.Decode(Bytes({255, 240, 'y'}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].bytes.size(), TelnetDecoder::kLongestSubnegotiation);
    EXPECT_EQ(events[1], Data("y"));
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
