/*
 * Checks how values are read out of a profile text with sections, keys and values, without
 * touching a disk: every case builds a ProfileDocument straight from a string. Two tables of cases
 * drive the reading, one through ProfileText for strings and one through ProfileInt for unsigned
 * 32-bit numbers. The remaining tests look at Prefetch, which must change no answer that Find
 * gives alone, and whose answers have to survive copying and moving the document.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>

#include "config/private_profile.h"

namespace telvar {
namespace {

using namespace std::string_literals;

// PrintTo is a friend defined in place, so GoogleTest finds it by argument-dependent lookup and
// prints the short name when a case fails, not 2000 characters of file. As it is neither a member
// nor a constructor, the struct stays an aggregate and the table can fill it with braces, in the
// order of the fields.
struct TextCase {
    const char* name;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
    std::string file;
    std::string section;
    std::string key;
    std::string defaultValue;
    std::string expected;
};

class ProfileTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ProfileTextTest, ReadsAsThePlatformDoes) {
    const TextCase& c = GetParam();
    const ProfileDocument document(c.file);
    EXPECT_EQ(ProfileText(document, c.section, c.key, c.defaultValue), c.expected);
}

const std::string kLong(2000, 'x');
// The expected result for kLong. Values and defaults are both cut to 1023 characters, so 977 of
// the 2000 are dropped without any error.
const std::string kCut(1023, 'x');

// Each row gives file, section, key, default and expected text. Where "d" is expected the lookup
// must miss, and where "" is expected the key must be found with nothing in it. Blanks go before
// quotes do: in k=  "  v  " the outer blanks are trimmed, then one pair of quotes, which leaves
// the two blanks on either side of v. Names from the last argument become part of the test names,
// so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ProfileTextTest,
    testing::Values(
        TextCase{"NamesIgnoreCase", "[App]\r\nKey=v\r\n", "aPP", "KEY", "d", "v"},
        TextCase{"BlanksAroundFileNames", "[ S ]\r\n  key  = v\r\n", "S", "key", "d", "v"},
        TextCase{"TabsAroundFileNames", "\t[\tS\t]\r\n\tkey\t=\tv\r\n", "S", "key", "d", "v"},
        TextCase{"SpacesAroundPassedNames", "[S]\r\nk=v\r\n", "  S ", " k  ", "d", "v"},
        TextCase{"HeaderEndsAtFirstBracket", "[S] tail ]\r\nk=v\r\n", "S", "k", "d", "v"},
        TextCase{"HeaderWithoutBracket", "[S\r\nk=v\r\n", "S", "k", "d", "v"},
        TextCase{"EmptySectionName", "[]\r\nk=v\r\n", "", "k", "d", "v"},
        TextCase{"KeysBeforeFirstHeaderUnreachable", "k=v\r\n[S]\r\n", "S", "k", "d", "d"},
        TextCase{"CommentWithEqualsIsNoKey", "[S]\r\n;k=v\r\n", "S", ";k", "d", "d"},
        TextCase{"IndentedComment", "[S]\r\n  ;k=v\r\nk=w\r\n", "S", "k", "d", "w"},
        TextCase{"HashIsOrdinaryText", "[S]\r\n#k=v\r\n", "S", "#k", "d", "v"},
        TextCase{"NoEndOfLineComment", "[S]\r\nk=diet ;gag\r\n", "S", "k", "d", "diet ;gag"},
        TextCase{"SplitAtFirstEquals", "[S]\r\nk=a=b\r\n", "S", "k", "d", "a=b"},
        TextCase{"ValueTrimmedInnerBlanksKept", "[S]\r\nk=  a  b \t\r\n", "S", "k", "d", "a  b"},
        TextCase{"LineWithoutEqualsIsNoKey", "[S]\r\nk\r\n", "S", "k", "d", "d"},
        TextCase{"OuterQuotesDropped", "[S]\r\nk=  \"  v  \"  \r\n", "S", "k", "d", "  v  "},
        TextCase{"OnlyOnePairDropped", "[S]\r\nk=\"\"v\"\"\r\n", "S", "k", "d", "\"v\""},
        TextCase{"SingleQuotesDropped", "[S]\r\nk='v'\r\n", "S", "k", "d", "v"},
        TextCase{"MismatchedQuotesKept", "[S]\r\nk=\"v'\r\n", "S", "k", "d", "\"v'"},
        TextCase{"LoneQuoteKept", "[S]\r\nk=\"\r\n", "S", "k", "d", "\""},
        TextCase{"EmptyQuotesGiveEmpty", "[S]\r\nk=\"\"\r\n", "S", "k", "d", ""},
        TextCase{"FirstSectionOfANameOnly", "[S]\r\na=1\r\n[s]\r\nk=2\r\n", "S", "k", "d", "d"},
        TextCase{"DuplicateSectionKeysIgnored", "[A]\r\n[B]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k",
                 "d", "d"},
        TextCase{"SectionAfterDuplicateStillReached", "[A]\r\n[A]\r\n[B]\r\nk=1\r\n", "B", "k", "d",
                 "1"},
        TextCase{"FirstKeyWins", "[S]\r\nK=1\r\nk=2\r\n", "S", "k", "d", "1"},
        TextCase{"KeyOfOtherSectionNotFound", "[A]\r\nk=1\r\n[B]\r\n", "B", "k", "d", "d"},
        TextCase{"EmptyValueIsPresent", "[S]\r\nk=\r\n", "S", "k", "d", ""},
        TextCase{"MissingSection", "[T]\r\nk=v\r\n", "S", "k", "dflt", "dflt"},
        TextCase{"DefaultLosesTrailingSpacesOnly", "", "S", "k", "  d  ", "  d"},
        TextCase{"ValueCutTo1023", "[S]\r\nk=" + kLong + "\r\n", "S", "k", "d", kCut},
        TextCase{"DefaultCutTo1023", "", "S", "k", kLong, kCut},
        TextCase{"LfLineEnds", "[S]\nk=v\nj=w\n", "S", "j", "d", "w"},
        TextCase{"CrLineEnds", "[S]\rk=v\rj=w", "S", "k", "d", "v"},
        TextCase{"LastLineWithoutEnd", "[S]\r\nk=v", "S", "k", "d", "v"},
        TextCase{"CrCrLfIsTwoLineEnds", "[S]\r\r\nk=v\r\n", "S", "k", "d", "v"},
        TextCase{"BomBeforeTheFirstSectionIsSkipped", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "d",
                 "v"},
        TextCase{"BomBeforeTheFirstKeyIsSkipped", "\xEF\xBB\xBFk=v\r\n[S]\r\nk=w\r\n", "S", "k",
                 "d", "w"},
        TextCase{"BomInsideTheFileIsText", "[S]\r\n\xEF\xBB\xBFk=v\r\n", "S", "k", "d", "d"},
        TextCase{"BomBeforeLaterSectionHarmless", "\xEF\xBB\xBF[S]\r\n[T]\r\nk=v\r\n", "T", "k",
                 "d", "v"},
        TextCase{"NulBytesAreBytes", "[S]\r\nk=a\0b\r\n"s, "S", "k", "d", "a\0b"s},
        TextCase{"EmptyFile", "", "S", "k", "d", "d"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Holds no section or key, as the test asks for k in [S] each time. The numbers are unsigned, so a
// negative text has to be expected in its wrapped form.
struct IntCase {
    const char* name;
    friend void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }
    std::string file;
    std::uint32_t defaultValue;
    std::uint32_t expected;
};

class ProfileIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ProfileIntTest, ReadsAsThePlatformDoes) {
    const IntCase& c = GetParam();
    const ProfileDocument document(c.file);
    EXPECT_EQ(ProfileInt(document, "S", "k", c.defaultValue), c.expected);
}

// An empty value, quoted or not, gives the default 42, while a value that is there but starts with
// no digit gives 0. Arithmetic wraps at 32 bits: 4294967297 is 4294967296 + 1 and reads as 1, and
// -1 reads as 4294967295. In k=" 7" the quotes keep the blank from being trimmed, so the number
// parsing itself has to skip it.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ProfileIntTest,
    testing::Values(IntCase{"MissingKey", "[S]\r\n", 42, 42}, IntCase{"MissingFile", "", 42, 42},
                    IntCase{"EmptyValue", "[S]\r\nk=\r\n", 42, 42},
                    IntCase{"EmptyQuotedValue", "[S]\r\nk=\"\"\r\n", 42, 42},
                    IntCase{"Plain", "[S]\r\nk=1200\r\n", 42, 1200},
                    IntCase{"MinusOneWraps", "[S]\r\nk=-1\r\n", 42, 4294967295u},
                    IntCase{"WrapsModulo2To32", "[S]\r\nk=4294967297\r\n", 42, 1},
                    IntCase{"LeadingDigitsOnly", "[S]\r\nk=12abc\r\n", 42, 12},
                    IntCase{"NoDigitsGivesZero", "[S]\r\nk=abc\r\n", 42, 0},
                    IntCase{"LeadingBlanks", "[S]\r\nk=\" 7\"\r\n", 42, 7},
                    IntCase{"QuotedDigits", "[S]\r\nk=\"12\"\r\n", 42, 12},
                    IntCase{"PlusSign", "[S]\r\nk=+5\r\n", 42, 5},
                    IntCase{"TwoSignsGiveZero", "[S]\r\nk=--5\r\n", 42, 0},
                    IntCase{"BlankInsideStops", "[S]\r\nk=1 2\r\n", 42, 1}),
    [](const testing::TestParamInfo<IntCase>& info) { return info.param.name; });

// Answers looked up together in one pass must equal those looked up one by one, whatever the
// order of the keys and however sections repeat.
TEST(ProfilePrefetchTest, AnswersAsSingleLookupsDo) {
    // Lays traps for a single pass: k stands before any header, [A] returns as [a] with a new key
    // z, [B] returns with w, and [C] holds x twice in different case.
    const ProfileDocument document(
        "k=0\r\n[A]\r\nx=1\r\n[B]\r\nx=2\r\ny=3\r\n[a]\r\nx=4\r\nz=5\r\n[C]\r\n"
        "X=6\r\nx=7\r\n[B]\r\nw=8\r\n");
    // Asks for sections out of file order, for one that is missing (D), and twice for the same
    // key, since " A " trims to A.
    const ProfileDocument::SectionAndKey keys[] = {{"C", "x"}, {"A", "x"},   {"b", "X"},
                                                   {"B", "y"}, {"A", "z"},   {"B", "w"},
                                                   {"D", "x"}, {" A ", "x"}, {"", "k"}};
    // The single answers are collected before Prefetch runs; afterwards Find could be answering
    // from the prefetched results and the comparison would prove nothing. They are copied into
    // strings of their own, so they don't depend on what the document holds later.
    std::vector<std::optional<std::string>> single;
    for (const auto& [section, key] : keys) {
        const auto value = document.Find(section, key);
        single.push_back(value ? std::optional<std::string>(*value) : std::nullopt);
    }
    document.Prefetch(keys);
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const auto value = document.Find(keys[i].first, keys[i].second);
        EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, single[i]) << i;
    }
    // Fixes the answers themselves, so that both ways of looking up can't agree on a wrong one.
    // {"C", "x"} gives 6 because X=6 comes first and case is ignored; z and w give nothing because
    // they stand only in the repeated sections.
    EXPECT_EQ(single, (std::vector<std::optional<std::string>>{"6", "1", "2", "3", std::nullopt,
                                                               std::nullopt, std::nullopt, "1",
                                                               std::nullopt}));
}

// Prefetched answers point into their document; a copy or move must answer from its own bytes.
TEST(ProfilePrefetchTest, CopiesAndMovesAnswerFromTheirOwnBytes) {
    const ProfileDocument::SectionAndKey keys[] = {{"S", "k"}};
    // Held by pointer so that the test can destroy the source while its copy and its moved-to
    // document live on.
    auto source = std::make_unique<ProfileDocument>("[S]\nk=v");
    // Has to come before the copy and the move, or there would be no prefetched answers for them
    // to carry over.
    source->Prefetch(keys);
    // Copied before the move, since a moved-from source can't be relied on to hold its text.
    const ProfileDocument copy = *source;
    const ProfileDocument moved = std::move(*source);
    // With the source gone, an answer that still pointed into it would dangle in the lookups
    // below.
    source.reset();
    EXPECT_EQ(copy.Find("S", "k"), "v");
    EXPECT_EQ(moved.Find("S", "k"), "v");
}

}  // namespace
}  // namespace telvar
