#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "provisioning/latin1_text.h"

namespace telvar {
namespace {

struct Latin1Case {
    const char* name;
    std::string utf8;
    std::string latin1;  // empty with a reason
    const char* reason;  // a part of the reason, or nullptr
};

const Latin1Case kCases[] = {
    {"Ascii", "STATION 4", "STATION 4", nullptr},
    {"LatinLetters", "Z\xC3\xBCrich \xC3\x85s", "Z\xFCrich \xC5s", nullptr},
    {"HighestLatin1", "\xC3\xBF", "\xFF", nullptr},
    {"Euro", "10 \xE2\x82\xAC", "", "U+20AC"},
    {"FourBytes", "\xF0\x9F\x93\x9E", "", "U+1F4DE"},
    {"Latin1BytesAreNoUtf8", "Z\xFCrich", "", "not UTF-8"},
    {"Overlong", "\xC0\xAF", "", "not UTF-8"},
    {"CutShort", "A\xC3", "", "not UTF-8"},
    {"Surrogate", "\xED\xA0\x80", "", "not UTF-8"},
};

class Latin1Test : public ::testing::TestWithParam<Latin1Case> {};

TEST_P(Latin1Test, ConvertsOrSaysWhyNot) {
    const Latin1Case& c = GetParam();
    const auto converted = Utf8ToLatin1(c.utf8);
    if (c.reason == nullptr) {
        ASSERT_TRUE(std::holds_alternative<std::string>(converted));
        EXPECT_EQ(std::get<std::string>(converted), c.latin1);
    } else {
        ASSERT_TRUE(std::holds_alternative<NotLatin1>(converted));
        EXPECT_NE(std::get<NotLatin1>(converted).reason.find(c.reason), std::string::npos)
            << std::get<NotLatin1>(converted).reason;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Latin1Test, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar
