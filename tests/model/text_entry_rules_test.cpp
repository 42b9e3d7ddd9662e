#include "pages/text_entry_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace telvar {
namespace {

TEST(TextEntryRules, ControlCharactersAreRefusedBeyondTheLineBreaksOfSeveralLines) {
    struct Case {
        char32_t character;
        bool oneLine;
        bool severalLines;
    };
    const Case cases[] = {
        {U'\0', false, false},   {U'\t', false, false},     {U'\n', false, true},
        {U'\r', false, true},    {U'\x1B', false, false},   {U'\x1F', false, false},
        {U' ', true, true},      {U'~', true, true},        {U'\x7F', false, false},
        {U'\x85', false, false}, {U'\x9F', false, false},   {U'\xA0', true, true},
        {U'\xFF', true, true},   {U'\u0100', false, false}, {U'\u2028', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.character));
        EXPECT_EQ(FieldTakesCharacter(c.character, FieldLines::kOne), c.oneLine);
        EXPECT_EQ(FieldTakesCharacter(c.character, FieldLines::kSeveral), c.severalLines);
    }
}

TEST(TextEntryRules, FirstRefusedCharacterOfALatin1Text) {
    EXPECT_EQ(FirstRefusedCharacter("5551234", FieldLines::kOne), std::nullopt);
    EXPECT_EQ(FirstRefusedCharacter("555\t1234\n", FieldLines::kOne), 3u);
    EXPECT_EQ(FirstRefusedCharacter("A\r\nB", FieldLines::kSeveral), std::nullopt);
    EXPECT_EQ(FirstRefusedCharacter("A\r\nB\x85", FieldLines::kSeveral), 4u);
    EXPECT_EQ(FirstRefusedCharacter(std::string("\xE9\0", 2), FieldLines::kSeveral), 1u);
}

struct TakeCase {
    const char* name;
    std::u16string inserted;
    FieldLines lines;
    std::optional<std::u16string> taken;
};

void PrintTo(const TakeCase& c, std::ostream* out) {
    *out << c.name;
}

const TakeCase kTakeCases[] = {
    {"PlainNumber", u"5551234", FieldLines::kOne, u"5551234"},
    {"TrailingLineFeedDropped", u"5551234\n", FieldLines::kOne, u"5551234"},
    {"TrailingCrLfDropped", u"5551234\r\n", FieldLines::kOne, u"5551234"},
    {"TrailingCrDropped", u"5551234\r", FieldLines::kOne, u"5551234"},
    {"OnlyOneTrailingBreakDropped", u"5551234\n\n", FieldLines::kOne, std::nullopt},
    {"BreakInsideRefusesAll", u"5551234\nATZ", FieldLines::kOne, std::nullopt},
    {"CrInsideRefusesAll", u"5551234\rATZ\r\n", FieldLines::kOne, std::nullopt},
    {"LoneBreakTakesNothing", u"\r\n", FieldLines::kOne, u""},
    {"TabRefused", u"555\t1234", FieldLines::kOne, std::nullopt},
    {"NulRefused", std::u16string(u"55\0", 3), FieldLines::kOne, std::nullopt},
    {"C1ControlRefused", u"AT\u0085Z", FieldLines::kOne, std::nullopt},
    {"BeyondLatin1Refused", u"10 \u20AC", FieldLines::kOne, std::nullopt},
    {"SeveralLinesKeepBreaks", u"A\r\nB\n", FieldLines::kSeveral, u"A\r\nB\n"},
    {"SeveralLinesRefuseTab", u"A\tB", FieldLines::kSeveral, std::nullopt},
    {"SeveralLinesRefuseEscape", u"A\x1B[2J", FieldLines::kSeveral, std::nullopt},
};

class TakeInsertionTest : public ::testing::TestWithParam<TakeCase> {};

TEST_P(TakeInsertionTest, TakesWhatTheFieldCanCarry) {
    EXPECT_EQ(TakeInsertion(GetParam().inserted, GetParam().lines), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Texts, TakeInsertionTest, ::testing::ValuesIn(kTakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct InsertionCase {
    const char* name;
    std::u16string before;
    std::u16string after;
    std::size_t cursor;
    std::size_t begin;
    std::size_t end;
};

void PrintTo(const InsertionCase& c, std::ostream* out) {
    *out << c.name;
}

const InsertionCase kInsertionCases[] = {
    {"IntoEmpty", u"", u"5551234\n", 8, 0, 8},
    {"AtTheEnd", u"555", u"5551234", 7, 3, 7},
    // The cursor tells the pasted "2\n" from "\n2".
    {"RepeatedCharacterBeforeTheCursor", u"12", u"12\n2", 3, 1, 3},
    {"SelectionReplaced", u"abc", u"ax\nc", 3, 1, 3},
    {"Deletion", u"123", u"13", 1, 1, 1},
    // setText leaves the cursor at the end; the shortest change is taken.
    {"CursorAtTheEndOfAWholeText", u"95", u"9\n5", 3, 1, 2},
    {"CursorBeyondTheText", u"95", u"9w5", 9, 1, 2},
    {"Unchanged", u"555", u"555", 3, 3, 3},
};

class FindInsertionTest : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(FindInsertionTest, FindsWhatWasPutIn) {
    const InsertionCase& c = GetParam();
    const Insertion found = FindInsertion(c.before, c.after, c.cursor);
    EXPECT_EQ(found.begin, c.begin);
    EXPECT_EQ(found.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(Changes, FindInsertionTest, ::testing::ValuesIn(kInsertionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextEntryRules, OnlyGrowthIsCheckedAgainstTheLimit) {
    EXPECT_FALSE(GrowsBeyondLimit(31, 32, 32));
    EXPECT_TRUE(GrowsBeyondLimit(32, 33, 32));
    EXPECT_FALSE(GrowsBeyondLimit(40, 39, 32));  // deleting from a longer text
    EXPECT_FALSE(GrowsBeyondLimit(40, 40, 32));  // replacing within it
    EXPECT_TRUE(GrowsBeyondLimit(40, 41, 32));
    EXPECT_FALSE(GrowsBeyondLimit(0, 5000, -1));  // no limit
}

}  // namespace
}  // namespace telvar
