#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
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

namespace telvar {
namespace {

// The C library's converter as the outside witness: every byte of Windows-1252 decodes as it
// decodes it, and a byte it refuses is refused.
std::optional<std::string> Iconv1252(char byte) {
    const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    char in[1] = {byte};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    return std::string(out, sizeof out - outLeft);
}

TEST(Windows1252Test, EveryByteDecodesAsTheCLibraryDecodesIt) {
    if (const iconv_t probe = iconv_open("UTF-8", "WINDOWS-1252");
        probe == reinterpret_cast<iconv_t>(-1)) {
        GTEST_SKIP() << "the C library has no Windows-1252 converter";
    } else {
        iconv_close(probe);
    }
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        SCOPED_TRACE(value);
        EXPECT_EQ(Windows1252ToUtf8(std::string(1, byte)), Iconv1252(byte));
    }
}

TEST(Windows1252Test, ASheetOfItIsNoUtf8AndDecodesWhole) {
    EXPECT_FALSE(IsUtf8("Z\xFCrich"));
    EXPECT_TRUE(IsUtf8("Z\xC3\xBCrich"));
    EXPECT_EQ(Windows1252ToUtf8("Z\xFCrich \x80\x39"),
              std::optional<std::string>("Z\xC3\xBCrich \xE2\x82\xAC"
                                         "9"));
}

}  // namespace
}  // namespace telvar
