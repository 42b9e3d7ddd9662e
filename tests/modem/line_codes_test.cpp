#include "modem/line_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace telvar {
namespace {

TEST(BaudCode, MapsTheTabledRatesAndSendsAnyOtherAs9600) {
    const struct {
        int rate;
        int code;
    } cases[] = {
        {2400, 0},   {4800, 1}, {9600, 2}, {14400, 3}, {19200, 4}, {38400, 5}, {57600, 6},
        {115200, 7}, {300, 2},  {1200, 2}, {28800, 2}, {33600, 2}, {0, 2},     {-9600, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BaudCode(c.rate), c.code) << c.rate;
    }
}

struct LineFormatCase {
    const char* dataBits;
    const char* parity;
    int oneStopBit;
    int twoStopBits;
};

TEST(LineFormatCode, CountsStopBitsOnlyWhereTheFrameWouldBeShort) {
    const LineFormatCase cases[] = {
        {"8", "None", 0, 1},
        {"8", "Even", 2, 2},
        {"8", "Odd", 3, 3},
        {"8", "Mark", 4, 4},
        {"8", "Space", 5, 5},
        {"7", "None", 6, 6},
        {"7", "Even", 7, 11},
        {"7", "Odd", 8, 12},
        {"7", "Mark", 9, 13},
        {"7", "Space", 10, 14},
        // Texts outside the lists: data bits count as 8, parity as "Even".
        {"9", "None", 0, 1},
        {"", "Odd", 3, 3},
        {"8", "even", 2, 2},
        {"7", "", 7, 11},
    };
    for (const LineFormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.dataBits) + " " + c.parity);
        EXPECT_EQ(LineFormatCode(c.dataBits, c.parity, "1"), c.oneStopBit);
        EXPECT_EQ(LineFormatCode(c.dataBits, c.parity, "2"), c.twoStopBits);
        EXPECT_EQ(LineFormatCode(c.dataBits, c.parity, "3"), c.oneStopBit);
    }
}

struct ComIndexCase {
    int dataBits;
    int parity;
    int stopBits;
    int expected;
};

// The COM page keeps list indexes; they must reach the codes through the lists' texts.
TEST(LineFormatCode, ReadsTheComPagesListIndexesAsTheirTexts) {
    const ComIndexCase cases[] = {
        {1, 2, 0, 0},   // 8, None, 1
        {1, 2, 1, 1},   // 8, None, 2
        {1, 0, 1, 2},   // 8, Even, 2
        {0, 1, 0, 8},   // 7, Odd, 1
        {0, 4, 1, 14},  // 7, Space, 2
        {0, 3, 0, 9},   // 7, Mark, 1
        {5, 2, 0, 0},   // data bits outside the list count as 8
        {0, 9, 1, 11},  // parity outside the list counts as Even
        {0, 1, -1, 8},  // stop bits outside the list count as 1
    };
    for (const ComIndexCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataBits << " " << c.parity << " " << c.stopBits);
        ComSettings com;
        com.dataBits = static_cast<DataBits>(c.dataBits);
        com.parity = static_cast<Parity>(c.parity);
        com.stopBits = static_cast<StopBits>(c.stopBits);
        EXPECT_EQ(LineFormatCode(com), c.expected);
    }
}

}  // namespace
}  // namespace telvar
