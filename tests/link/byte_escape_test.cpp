// What a modem's answer may do to a terminal it is shown on.
#include "link/byte_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace telvar {
namespace {

struct ShownCase {
    const char* label;
    std::string answer;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.label;
}

class ControlCharactersShownTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ControlCharactersShownTest, LeavesNoEscapeSequenceToTheTerminal) {
    EXPECT_EQ(ControlCharactersShown(GetParam().answer), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ControlCharactersShownTest,
    testing::Values(ShownCase{"LineBreaksAndTabsStay", "OK\r\nA\tB\n", "OK\r\nA\tB\n"},
                    // A window title set by the answer, and a cleared screen.
                    ShownCase{"OperatingSystemCommand", "\x1b]0;owned\x07", "\\x1B]0;owned\\x07"},
                    ShownCase{"ClearScreen", "\x1b[2J", "\\x1B[2J"},
                    ShownCase{"NulAndBackspace", std::string("a\0b\bc", 5), "a\\x00b\\x08c"},
                    ShownCase{"Delete", "\x7f", "\\x7F"},
                    // The eight-bit forms of CSI and OSC.
                    ShownCase{"C1Controls",
                              "\x9b"
                              "2J\x9d",
                              "\\x9B2J\\x9D"},
                    ShownCase{"Latin1LettersStay",
                              "Stra\xdf"
                              "e \xe9",
                              "Stra\xdf"
                              "e \xe9"},
                    ShownCase{"PlainText", "V3.21 TELVAR 33600", "V3.21 TELVAR 33600"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace telvar
