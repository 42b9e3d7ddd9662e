#include <gtest/gtest.h>

#include <string>

#include "modem/read/self_dial_decoding.h"

namespace telvar {
namespace {

TEST(StatusReplyTablesTest, BaudCodeGivesTheRateAndAnythingElse9600) {
    const std::pair<int, int> cases[] = {
        {0, 2400},  {1, 4800},   {2, 9600}, {3, 14400}, {4, 19200},   {5, 38400},
        {6, 57600}, {7, 115200}, {8, 9600}, {9, 9600},  {0xFF, 9600},
    };
    for (const auto& [code, rate] : cases) {
        EXPECT_EQ(BaudRateFromCode(code), rate) << code;
    }
}

// The COM page's list indexes: data bits "7" 0, "8" 1; parity Even 0, Odd 1, None 2, Mark 3,
// Space 4; stop bits "1" 0, "2" 1.
TEST(StatusReplyTablesTest, LineFormatCodeGivesTheComLine) {
    const LineFormat expected[] = {
        {1, 2, 0}, {1, 2, 1}, {1, 0, 0}, {1, 1, 0}, {1, 3, 0}, {1, 4, 0}, {0, 2, 1}, {0, 0, 0},
        {0, 1, 0}, {0, 3, 0}, {0, 4, 0}, {0, 0, 1}, {0, 1, 1}, {0, 3, 1}, {0, 4, 1},
    };
    for (int code = 0; code < 15; ++code) {
        EXPECT_EQ(LineFormatFromCode(code), expected[code]) << code;
    }
    for (int code : {15, 0x0F, 0x10, 0xFF, -1}) {
        EXPECT_EQ(LineFormatFromCode(code), (LineFormat{1, 2, 0})) << code;
    }
}

struct FlagsCase {
    int flags;
    SelfDialFlagSettings settings;
};

TEST(StatusReplyTablesTest, FlagsByteGivesTheSelfDialSwitches) {
    const FlagsCase cases[] = {
        {0x00, {0, std::nullopt, 0, 0}},
        {0x01, {1, 0, 0, 0}},
        {0x02, {1, 2, 0, 0}},
        {0x03, {1, 1, 0, 0}},
        {0x0F, {1, 1, 0, 0}},
        {0x04, {1, 1, 0, 0}},
        {0xC1, {1, 0, 1, 1}},
        {0x40, {0, std::nullopt, 1, 0}},
        {0x80, {0, std::nullopt, 0, 1}},
        {0x32, {1, 2, 0, 0}},
    };
    for (const FlagsCase& c : cases) {
        EXPECT_EQ(DecodeSelfDialFlags(c.flags), c.settings) << std::hex << c.flags;
    }
}

TEST(StatusReplyTablesTest, AnyIdModeButZeroTransmitsTheId) {
    EXPECT_EQ(TransmitIdFromMode(0), 0);
    EXPECT_EQ(TransmitIdFromMode(1), 1);
    EXPECT_EQ(TransmitIdFromMode(2), 1);
    EXPECT_EQ(TransmitIdFromMode(0xFF), 1);
}

}  // namespace
}  // namespace telvar
