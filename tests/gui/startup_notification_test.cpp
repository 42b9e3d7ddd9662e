#include "gui/desktop/startup_notification.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace telvar::gui {
namespace {

struct RemoveCase {
    const char* name;
    friend void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }
    const char* id;
    const char* message;
};

const RemoveCase kRemoveCases[] = {
    {"Plain", "kwin-4242-host-1_TIME2031", "remove: ID=kwin-4242-host-1_TIME2031"},
    {"WithSpace", "my id", "remove: ID=\"my id\""},
    {"WithQuoteAndBackslash", "a\"b\\c", "remove: ID=\"a\\\"b\\\\c\""},
};

class RemoveMessageTest : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveMessageTest, NamesTheLaunchQuotedWhereNeeded) {
    EXPECT_EQ(StartupRemoveMessage(GetParam().id), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Ids, RemoveMessageTest, ::testing::ValuesIn(kRemoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pieces joined are the message and its zero byte, padded with zero bytes.
TEST(StartupMessagePiecesTest, CarryTheMessageAndItsEndInTwentyByteSteps) {
    for (const std::size_t length : {0u, 1u, 19u, 20u, 21u, 39u, 40u, 57u}) {
        SCOPED_TRACE(length);
        std::string message;
        for (std::size_t i = 0; i < length; ++i) {
            message += static_cast<char>('a' + i % 26);
        }
        const std::vector<StartupMessagePiece> pieces = StartupMessagePieces(message);
        EXPECT_EQ(pieces.size(), length / 20 + 1);
        std::string joined;
        for (const StartupMessagePiece& piece : pieces) {
            joined.append(piece.begin(), piece.end());
        }
        EXPECT_EQ(joined, message + std::string(pieces.size() * 20 - length, '\0'));
    }
}

struct TimestampCase {
    const char* name;
    friend void PrintTo(const TimestampCase& c, std::ostream* os) { *os << c.name; }
    const char* id;
    std::optional<std::uint32_t> time;
};

const TimestampCase kTimestampCases[] = {
    {"AtTheEnd", "kwin-4242-host-1_TIME2031", 2031},
    {"LastMarkerCounts", "a_TIME5_TIME77", 77},
    {"Largest", "x_TIME4294967295", 4294967295u},
    {"TooLarge", "x_TIME4294967296", std::nullopt},
    {"NoDigits", "x_TIME", std::nullopt},
    {"NotAtTheEnd", "x_TIME12-more", std::nullopt},
    {"Signed", "x_TIME-5", std::nullopt},
    {"Zero", "x_TIME0", std::nullopt},
    {"None", "0f4f1c2e-wayland-token", std::nullopt},
};

class LaunchTimestampTest : public ::testing::TestWithParam<TimestampCase> {};

TEST_P(LaunchTimestampTest, IsTheTimeTheIdEndsWith) {
    EXPECT_EQ(LaunchTimestamp(GetParam().id), GetParam().time);
}

INSTANTIATE_TEST_SUITE_P(Ids, LaunchTimestampTest, ::testing::ValuesIn(kTimestampCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::gui
