#include <gtest/gtest.h>

#include <string>

#include "fakes/scripted_port.h"
#include "link/modem_error_flag.h"
#include "link/read_reply.h"
#include "link/reply_text.h"

namespace telvar {
namespace {

using namespace std::string_literals;
using testing::EventLog;
using testing::ScriptedPort;

class ReadReplyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(port.Open(COXSerialCommConfig{}, &failure)); }

    EventLog log;
    ScriptedPort port{log};
    COXSerialCommException failure;
};

struct FlagCase {
    std::string name;
    std::string waiting;
    bool setsFlag;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadReplyFlagTest : public ReadReplyTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ReadReplyFlagTest, ReturnsEveryWaitingByteAndFlagsErrorInItsText) {
    port.received = GetParam().waiting;
    EXPECT_EQ(ReadReply(port, failure), GetParam().waiting);
    EXPECT_EQ(IsModemErrorFlagSet(failure), GetParam().setsFlag);
    EXPECT_TRUE(port.received.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReadReplyFlagTest,
    ::testing::Values(FlagCase{"ErrorAfterOk", "OK\r\nERROR\r\n", true},
                      FlagCase{"ErrorSd", "ERRORSD", true},
                      FlagCase{"ErrorMp", "\r\nERRORMP", true}, FlagCase{"Ok", "OK\r\n", false},
                      FlagCase{"LowerCase", "error", false}, FlagCase{"Split", "ERR\r\nOR", false},
                      FlagCase{"Empty", "", false},
                      // Text searches end at the first zero byte; the bytes still come back.
                      FlagCase{"ErrorAfterZero", "OK\0ERROR"s, false},
                      FlagCase{"ErrorBeforeZero", "ERROR\0OK"s, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(ReadReplyTest, CleanReplyLeavesASetFlagSet) {
    port.received = "ERROR\r\n";
    ReadReply(port, failure);
    port.received = "OK\r\n";
    EXPECT_EQ(ReadReply(port, failure), "OK\r\n");
    EXPECT_EQ(failure.cause, kModemErrorFlag);
}

TEST_F(ReadReplyTest, UnflaggedReplyEndsAtTheFirstZeroByteAndNeverFlags) {
    port.received = "ERROR\r\n\0more"s;
    EXPECT_EQ(ReadReplyUnflagged(port), "ERROR\r\n");
    EXPECT_EQ(failure.cause, kCauseNone);
    EXPECT_TRUE(port.received.empty());
}

struct FailureCase {
    std::string name;
    bool bytesWaitingThrows;
    bool readThrows;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadReplyFailureTest : public ReadReplyTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReadReplyFailureTest, DropsPortFailuresAndGivesAnEmptyReply) {
    port.received = "ERROR\r\n";
    port.bytesWaitingThrows = GetParam().bytesWaitingThrows;
    port.readThrows = GetParam().readThrows;
    EXPECT_EQ(ReadReply(port, failure), "");
    EXPECT_EQ(ReadReplyUnflagged(port), "");
    EXPECT_EQ(failure.cause, kCauseNone);
}

INSTANTIATE_TEST_SUITE_P(Failures, ReadReplyFailureTest,
                         ::testing::Values(FailureCase{"LineErrorState", true, false},
                                           FailureCase{"Read", false, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ReadReplyTest, TakesAtMostOneReceiveQueueAndLeavesTheRestForTheNextRead) {
    port.received = std::string(kMaxReplyBytes, 'x') + "ERROR";
    EXPECT_EQ(ReadReply(port, failure), std::string(kMaxReplyBytes, 'x'));
    EXPECT_EQ(port.largestRead, static_cast<int>(kMaxReplyBytes));
    EXPECT_EQ(failure.cause, kCauseNone);
    EXPECT_EQ(ReadReply(port, failure), "ERROR");
    EXPECT_EQ(failure.cause, kModemErrorFlag);
}

TEST_F(ReadReplyTest, ShortReadGivesOnlyTheBytesRead) {
    port.received = "OKSD\r\n";
    port.readLimit = 2;
    EXPECT_EQ(ReadReply(port, failure), "OK");
}

TEST_F(ReadReplyTest, ClosedPortGivesAnEmptyReply) {
    port.received = "ERROR";
    port.Close();
    EXPECT_EQ(ReadReply(port, failure), "");
    EXPECT_EQ(failure.cause, kCauseNone);
}

struct HexCase {
    std::string text;
    std::size_t pos;
    std::optional<unsigned> value;
};

void PrintTo(const HexCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text) << " at " << c.pos;
}

class HexByteAtTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexByteAtTest, ReadsTwoDigitsOrNothing) {
    EXPECT_EQ(HexByteAt(GetParam().text, GetParam().pos), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Digits, HexByteAtTest,
    ::testing::Values(HexCase{"0A", 0, 10u}, HexCase{"xxFf", 2, 255u}, HexCase{"0a", 0, 10u},
                      HexCase{"1", 0, std::nullopt}, HexCase{"12", 1, std::nullopt},
                      HexCase{"12", 2, std::nullopt}, HexCase{"12", 99, std::nullopt},
                      HexCase{"1G", 0, std::nullopt}, HexCase{" 1", 0, std::nullopt},
                      HexCase{"+1", 0, std::nullopt}, HexCase{"\0\0"s, 0, std::nullopt}));

}  // namespace
}  // namespace telvar
