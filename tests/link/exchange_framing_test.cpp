#include <gtest/gtest.h>

#include <string>

#include "link/baud_delay_factor.h"
#include "link/hex_record_frame.h"

namespace telvar {
namespace {

struct BaudCase {
    std::uint32_t baud;
    unsigned factor;
    unsigned lineEndWaitMs;  // 50 x factor + 750
};

void PrintTo(const BaudCase& c, std::ostream* os) {
    *os << c.baud << " bit/s";
}

class BaudDelayFactorTest : public ::testing::TestWithParam<BaudCase> {};

TEST_P(BaudDelayFactorTest, GivesTheFactorAndTheWaitAfterALineEnd) {
    const BaudCase& c = GetParam();
    EXPECT_EQ(BaudDelayFactor(c.baud), c.factor);
    EXPECT_EQ(50 * BaudDelayFactor(c.baud) + 750, c.lineEndWaitMs);
}

INSTANTIATE_TEST_SUITE_P(ComPageRates, BaudDelayFactorTest,
                         ::testing::Values(BaudCase{300, 31, 2300}, BaudCase{1200, 7, 1100},
                                           BaudCase{2400, 3, 900}, BaudCase{4800, 1, 800},
                                           BaudCase{9600, 0, 750}, BaudCase{9601, 1, 800},
                                           BaudCase{14400, 1, 800}, BaudCase{19200, 1, 800},
                                           BaudCase{115200, 1, 800}, BaudCase{0, 1, 800}));

struct FrameCase {
    std::string record;
    bool lineEnd;
    std::string framed;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.record) << (c.lineEnd ? " with CRLF" : "");
}

class FrameHexRecordTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameHexRecordTest, AppendsThePlainSumOfTheDataBytes) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(FrameHexRecord(c.record, c.lineEnd), c.framed);
}

INSTANTIATE_TEST_SUITE_P(Records, FrameHexRecordTest,
                         ::testing::Values(FrameCase{"S0A1B", false, "S0A1B25"},
                                           FrameCase{"SFF", false, "SFFFF"},
                                           // The sum wraps at 256.
                                           FrameCase{"S8080", false, "S808000"},
                                           FrameCase{"CFFFFFF", false, "CFFFFFFFD"},
                                           FrameCase{"", false, "00"}, FrameCase{"S", false, "S00"},
                                           // A last single digit counts on its own.
                                           FrameCase{"S0A1", false, "S0A10B"},
                                           FrameCase{"I4142", true, "I414283\r\n"},
                                           FrameCase{"K", true, "K00\r\n"},
                                           // Lower-case digits read as their values.
                                           FrameCase{"Sff01", false, "Sff0100"}));

}  // namespace
}  // namespace telvar
