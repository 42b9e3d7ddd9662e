#include "serial/termios_error_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace telvar {
namespace {

using namespace std::string_literals;

struct MarksCase {
    const char* label;
    std::vector<std::string> reads;  // as they came from the driver, one read each
    std::string data;
    MarkedErrors errors;
};

void PrintTo(const MarksCase& c, std::ostream* os) {
    *os << c.label;
}

class ErrorMarksTest : public testing::TestWithParam<MarksCase> {};

TEST_P(ErrorMarksTest, DecodesAcrossReads) {
    const MarksCase& c = GetParam();
    TermiosErrorMarks decoder;
    std::string data;
    MarkedErrors errors;
    for (const std::string& read : c.reads) {
        errors |= decoder.Decode(read, data);
    }
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(errors, c.errors);
}

constexpr MarkedErrors kNone{};
constexpr MarkedErrors kBreak{true, false};
constexpr MarkedErrors kParityOrFraming{false, true};
constexpr MarkedErrors kBoth{true, true};

INSTANTIATE_TEST_SUITE_P(
    Streams, ErrorMarksTest,
    testing::Values(MarksCase{"PlainData", {"OK\r\n"}, "OK\r\n", kNone},
                    MarksCase{"ZeroBytesAreData", {"a\0b"s}, "a\0b"s, kNone},
                    MarksCase{"DoubledFfIsOneFf",
                              {"a\xFF\xFF"
                               "b"},
                              "a\xFF"
                              "b",
                              kNone},
                    MarksCase{"Break", {"a\xFF\0\0b"s}, "ab", kBreak},
                    MarksCase{"BadByteKeptAndFlagged", {"\xFF\0A"s}, "A", kParityOrFraming},
                    MarksCase{"BadFfByte", {"\xFF\0\xFF"s}, "\xFF", kParityOrFraming},
                    MarksCase{"FfSplitFromItsDouble",
                              {"a\xFF",
                               "\xFF"
                               "b"},
                              "a\xFF"
                              "b",
                              kNone},
                    MarksCase{"MarkSplitAfterZero", {"\xFF\0"s, "Z"}, "Z", kParityOrFraming},
                    MarksCase{"BreakInThreeReads", {"\xFF", "\0"s, "\0"s}, "", kBreak},
                    MarksCase{"BothKindsInOneStream", {"\xFF\0\0x\xFF\0y"s}, "xy", kBoth},
                    MarksCase{"UnexpectedByteAfterMarkKept",
                              {"\xFF"
                               "A"},
                              "\xFF"
                              "A",
                              kNone},
                    MarksCase{"EmptyReads", {"", "a", ""}, "a", kNone}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ErrorMarksResetTest, ForgetsAHalfReceivedMark) {
    TermiosErrorMarks decoder;
    std::string data;
    decoder.Decode("\xFF\0"s, data);
    decoder.Reset();
    EXPECT_EQ(decoder.Decode("A", data), kNone);
    EXPECT_EQ(data, "A");
}

}  // namespace
}  // namespace telvar
