// The link's round trip as the network port knows it: the smoothed figure and its variation, the
// floor an address names, and the one thing an address takes after its '?'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/network_address.h"
#include "serial/round_trip_estimate.h"

namespace telvar {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

struct EstimateCase {
    std::string name;
    std::vector<int> samplesMs;
    int floorMs;
    LinkTiming expected;
};

void PrintTo(const EstimateCase& c, std::ostream* out) {
    *out << c.name;
}

class RoundTripEstimateTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(RoundTripEstimateTest, SmoothsAsTcpTimesItsSegments) {
    RoundTripEstimate estimate;
    for (const int sample : GetParam().samplesMs) {
        estimate.Add(milliseconds{sample});
    }
    EXPECT_EQ(estimate.Timing(milliseconds{GetParam().floorMs}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, RoundTripEstimateTest,
    ::testing::Values(
        // Nothing measured is a local line, as far as the estimate can tell.
        EstimateCase{"NoSample", {}, 0, {milliseconds{0}, milliseconds{0}}},
        // One sample: a sixteenth of it as the variation until more tell.
        EstimateCase{"OneSample", {800}, 0, {milliseconds{800}, milliseconds{50}}},
        // A steady link: the variation shrinks by a quarter a sample.
        EstimateCase{"SteadyLink", {800, 800, 800}, 0, {milliseconds{800}, milliseconds{28}}},
        // 400 then 800: variation 3/4 of 25 plus 1/4 of 400, round trip 7/8 400 plus 1/8 800.
        EstimateCase{"SlowerSample", {400, 800}, 0, {milliseconds{450}, milliseconds{119}}},
        EstimateCase{"FasterSample", {800, 400}, 0, {milliseconds{750}, milliseconds{138}}},
        // Loopback rounds to none: a device server on this machine is a local line.
        EstimateCase{"Loopback", {0, 0}, 0, {milliseconds{0}, milliseconds{0}}},
        // A busy server on the same switch: its round trip and margin fit in the fixed waits.
        EstimateCase{"SameSwitch", {9, 9}, 0, {milliseconds{0}, milliseconds{0}}},
        EstimateCase{"JustALink", {12, 12}, 0, {milliseconds{12}, milliseconds{1}}},
        // The floor rules where the measurement falls short of it, its sixteenth as variation.
        EstimateCase{"FloorAboveMeasure", {40, 40}, 600, {milliseconds{600}, milliseconds{37}}},
        EstimateCase{"FloorBelowMeasure", {900}, 600, {milliseconds{900}, milliseconds{56}}},
        EstimateCase{"FloorAlone", {}, 300, {milliseconds{300}, milliseconds{18}}}),
    [](const auto& info) { return info.param.name; });

TEST(RoundTripEstimateTest, TimesOneRequestAtATime) {
    using Time = RoundTripEstimate::Time;
    RoundTripEstimate estimate;
    const Time start{};
    estimate.Sent(start);
    // A second request while the first is timed: its answer would pass for the first one's.
    estimate.Sent(start + milliseconds{300});
    estimate.Answered(start + milliseconds{500});
    // Answers to requests not timed add nothing.
    estimate.Answered(start + milliseconds{5000});
    EXPECT_EQ(estimate.Timing(milliseconds{0}).roundTrip, milliseconds{500});
    // A request the server left unanswered is forgotten, not timed until the next answer.
    estimate.Sent(start + milliseconds{6000});
    estimate.Forget();
    estimate.Answered(start + milliseconds{9000});
    EXPECT_EQ(estimate.Timing(milliseconds{0}).roundTrip, milliseconds{500});
}

TEST(LinkTimingTest, TheMarginIsFourVariationsAndTheReplyComesARoundTripAndAMarginLater) {
    const LinkTiming link{milliseconds{900}, milliseconds{25}};
    EXPECT_EQ(link.Margin(), milliseconds{100});
    EXPECT_EQ(link.ReplyDelay(), milliseconds{1000});
    EXPECT_FALSE(link.IsLocal());
    EXPECT_TRUE(LinkTiming{}.IsLocal());
}

struct LatencyCase {
    std::string name;
    int floorMs;  // -1: refused
};

void PrintTo(const LatencyCase& c, std::ostream* out) {
    *out << c.name;
}

class LatencyFloorTest : public ::testing::TestWithParam<LatencyCase> {};

TEST_P(LatencyFloorTest, AnAddressTakesOnlyLatencyAfterItsQuestionMark) {
    const ParsedNetworkAddress parsed = ParseNetworkAddress(GetParam().name);
    if (GetParam().floorMs < 0) {
        ASSERT_FALSE(parsed.address);
        EXPECT_EQ(parsed.problem, "'" + GetParam().name +
                                      "': only latency=MS may follow '?' (the link's round trip, "
                                      "1 to 60000 ms)");
        return;
    }
    ASSERT_TRUE(parsed.address) << parsed.problem;
    EXPECT_EQ(parsed.address->latencyFloor, milliseconds{GetParam().floorMs});
    EXPECT_EQ(parsed.address->Name(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LatencyFloorTest,
    ::testing::Values(LatencyCase{"rfc2217://10.1.2.3:4001?latency=600", 600},
                      LatencyCase{"tcp://[fd00::2]:4001?latency=1", 1},
                      LatencyCase{"rfc2217://cabinet-7:2001?latency=60000", 60000},
                      LatencyCase{"rfc2217://10.1.2.3:4001", 0},
                      LatencyCase{"rfc2217://10.1.2.3:4001?latency=0", -1},
                      LatencyCase{"rfc2217://10.1.2.3:4001?latency=60001", -1},
                      LatencyCase{"rfc2217://10.1.2.3:4001?latency=", -1},
                      LatencyCase{"rfc2217://10.1.2.3:4001?latency=-5", -1},
                      LatencyCase{"rfc2217://10.1.2.3:4001?latency=6e2", -1},
                      LatencyCase{"rfc2217://10.1.2.3:4001?latency=600&x=1", -1},
                      LatencyCase{"rfc2217://10.1.2.3:4001?LATENCY=600", -1},
                      LatencyCase{"tcp://10.1.2.3:4001?baud=9600", -1},
                      LatencyCase{"tcp://10.1.2.3:4001?", -1},
                      LatencyCase{"tcp://10.1.2.3:4001?latency=99999999999999999999", -1}),
    [](const auto& info) {
        std::string name;
        for (const char c : info.param.name) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace telvar
