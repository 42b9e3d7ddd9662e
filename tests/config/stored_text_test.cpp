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

class StoredTextEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(StoredTextEscapeTest, EscapesAndRestores) {
    EXPECT_EQ(EscapeStoredText(GetParam().plain), GetParam().stored);
    EXPECT_EQ(UnescapeStoredText(GetParam().stored), GetParam().plain);
}

// Whatever a user types comes back: paths and backslashes before r and n included.
INSTANTIATE_TEST_SUITE_P(
    RoundTrips, StoredTextEscapeTest,
    testing::Values(
        EscapeCase{"A\r\nB", "A\\r\\nB"}, EscapeCase{"STATION 4\r\n", "STATION 4\\r\\n"},
        EscapeCase{"\n\r", "\\n\\r"}, EscapeCase{"plain", "plain"}, EscapeCase{"", ""},
        EscapeCase{"C:\\new", "C:\\\\new"}, EscapeCase{"C:\\readme\r\n", "C:\\\\readme\\r\\n"},
        EscapeCase{"ends in \\", "ends in \\"}, EscapeCase{"C:\\data\\q", "C:\\data\\q"},
        EscapeCase{"\\\\x", "\\\\\\x"}, EscapeCase{"\\\\", "\\\\\\"}, EscapeCase{"\\\r", "\\\\\\r"},
        EscapeCase{"\\\\n", "\\\\\\\\n"}, EscapeCase{"\\\n", "\\\\\\n"}));

struct UnescapeCase {
    friend void PrintTo(const UnescapeCase& c, std::ostream* os) {
        *os << testing::PrintToString(c.stored);
    }
    std::string stored;
    std::string plain;
};

class UnescapeTest : public testing::TestWithParam<UnescapeCase> {};

// Texts as files written before backslashes were doubled hold them: a backslash that escapes
// nothing is copied, and a single one before r or n still stands for the line break.
TEST_P(UnescapeTest, ScansLeftToRight) {
    EXPECT_EQ(UnescapeStoredText(GetParam().stored), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Stored, UnescapeTest,
                         testing::Values(UnescapeCase{"C:\\readme",
                                                      "C:\r"
                                                      "eadme"},
                                         UnescapeCase{"a\\tb", "a\\tb"},
                                         UnescapeCase{"C:\\Program", "C:\\Program"},
                                         UnescapeCase{"trailing\\", "trailing\\"},
                                         UnescapeCase{"\\\\n", "\\n"},
                                         UnescapeCase{"\\R\\N", "\\R\\N"}));

// A provisioning sheet's cell is already in the stored form; only its real line breaks are
// turned into escapes, and its backslashes stay as the cell wrote them.
TEST(EscapeLineBreaksTest, LeavesBackslashesAlone) {
    EXPECT_EQ(EscapeLineBreaks("C:\\\\new\r\n"), "C:\\\\new\\r\\n");
}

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
