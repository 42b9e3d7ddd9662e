#include <gtest/gtest.h>

#include <ostream>

#include "config/profile_document.h"
#include "config/stored_text.h"

namespace telvar {
namespace {

struct EscapeCase {
    friend void PrintTo(const EscapeCase& c, std::ostream* os) {
        *os << testing::PrintToString(c.stored);
    }
    std::string plain;
    std::string stored;
};

class LineBreakEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(LineBreakEscapeTest, EscapesAndRestores) {
    EXPECT_EQ(EscapeLineBreaks(GetParam().plain), GetParam().stored);
    EXPECT_EQ(UnescapeLineBreaks(GetParam().stored), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(RoundTrips, LineBreakEscapeTest,
                         testing::Values(EscapeCase{"A\r\nB", "A\\r\\nB"},
                                         EscapeCase{"STATION 4\r\n", "STATION 4\\r\\n"},
                                         EscapeCase{"\n\r", "\\n\\r"}, EscapeCase{"plain", "plain"},
                                         EscapeCase{"", ""}));

struct UnescapeCase {
    friend void PrintTo(const UnescapeCase& c, std::ostream* os) {
        *os << testing::PrintToString(c.stored);
    }
    std::string stored;
    std::string plain;
};

class UnescapeTest : public testing::TestWithParam<UnescapeCase> {};

// Backslashes that escape nothing are copied; a stored path therefore does not survive.
TEST_P(UnescapeTest, ScansLeftToRight) {
    EXPECT_EQ(UnescapeLineBreaks(GetParam().stored), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Stored, UnescapeTest,
                         testing::Values(UnescapeCase{"C:\\readme",
                                                      "C:\r"
                                                      "eadme"},
                                         UnescapeCase{"a\\tb", "a\\tb"},
                                         UnescapeCase{"trailing\\", "trailing\\"},
                                         UnescapeCase{"\\\\n", "\\\n"},
                                         UnescapeCase{"\\R\\N", "\\R\\N"}));

TEST(FlattenLineBreaksTest, EveryBreakBecomesASpace) {
    EXPECT_EQ(FlattenLineBreaks("AT\r\nZ\rX\n"), "AT  Z X ");
}

class QuoteTest : public testing::TestWithParam<std::string> {};

// Whatever the text, writing it and reading it back gives it unchanged.
TEST_P(QuoteTest, ReadingBackGivesTheText) {
    ProfileDocument document;
    document.WriteText("S", "k", QuoteIfReadingAltersIt(GetParam()));
    EXPECT_EQ(document.Find("S", "k"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, QuoteTest,
                         testing::Values(" leading", "trailing ", "\tTab", "\"quoted\"", "'single'",
                                         "\"", "\"\"", "mid \"quote\" ok", "plain", ""));

TEST(QuoteTest, LeavesOrdinaryTextsAlone) {
    EXPECT_EQ(QuoteIfReadingAltersIt("AT&F0"), "AT&F0");
    EXPECT_EQ(QuoteIfReadingAltersIt("\"a'"), "\"a'");
    EXPECT_EQ(QuoteIfReadingAltersIt(" a"), "\" a\"");
}

}  // namespace
}  // namespace telvar
