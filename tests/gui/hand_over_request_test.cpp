// The requests a later start sends the running wizard, byte for byte: the lines of earlier
// versions (no token) must keep working in both directions.
#include "gui/desktop/hand_over_request.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace telvar::gui {

// Found by the test framework next to the type, for readable failures.
void PrintTo(const HandOverRequest& request, std::ostream* os) {
    *os << "{file \"" << request.file << "\", token \"" << request.activationToken << "\"}";
}

namespace {

struct EncodingCase {
    const char* name;
    friend void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }
    HandOverRequest request;
    QByteArray lines;
};

const EncodingCase kEncodingCases[] = {
    // The lines earlier versions send and understand.
    {"Activate", {}, "activate\n"},
    {"Open", {"/srv/pump.tvs", ""}, "open %2Fsrv%2Fpump.tvs\n"},
    {"OpenAnyName", {"/srv/a b\n%.tvs", ""}, "open %2Fsrv%2Fa%20b%0A%25.tvs\n"},
    // The token goes on a line of its own before the request.
    {"ActivateWithToken", {"", "kwin-7_TIME1234"}, "token kwin-7_TIME1234\nactivate\n"},
    {"OpenWithToken", {"/p.tvs", "a b"}, "token a%20b\nopen %2Fp.tvs\n"},
};

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, GoesOverTheSocketAsTheseLinesAndComesBackWhole) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(EncodeHandOverRequest(c.request), c.lines);

    HandOverRequestReader reader;
    std::vector<HandOverRequest> read;
    for (const QByteArray& line : c.lines.split('\n')) {
        if (auto request = reader.Read(line + '\n')) {
            read.push_back(*request);
        }
    }
    EXPECT_EQ(read, std::vector<HandOverRequest>{c.request});
}

INSTANTIATE_TEST_SUITE_P(Requests, EncodingTest, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One connection may carry several requests; a token belongs to the request it precedes only,
// and lines that are none of ours change nothing.
TEST(HandOverRequestReaderTest, ATokenGoesWithTheNextRequestOnly) {
    HandOverRequestReader reader;
    const QByteArray lines[] = {"token t1\n", "hello\n",     "open %2Fa.tvs\n",
                                "activate\n", "open /b.tvs",  // no line end: not a request
                                "token t2\n", "token t3\n",  "activate\n"};
    std::vector<HandOverRequest> read;
    for (const QByteArray& line : lines) {
        if (auto request = reader.Read(line)) {
            read.push_back(*request);
        }
    }
    EXPECT_EQ(read, (std::vector<HandOverRequest>{{"/a.tvs", "t1"}, {"", ""}, {"", "t3"}}));
}

// A token longer than a launcher makes is dropped; its request is served without it.
TEST(HandOverRequestReaderTest, ATokenBeyondTheBoundIsDropped) {
    const std::string longest(1024, 't');
    HandOverRequestReader reader;
    std::vector<HandOverRequest> read;
    for (const std::string& token : {longest, longest + 't'}) {
        const QByteArray lines = EncodeHandOverRequest({"/a.tvs", token});
        for (const QByteArray& line : lines.split('\n')) {
            if (auto request = reader.Read(line + '\n')) {
                read.push_back(*request);
            }
        }
    }
    EXPECT_EQ(read, (std::vector<HandOverRequest>{{"/a.tvs", longest}, {"/a.tvs", ""}}));
}

}  // namespace
}  // namespace telvar::gui
