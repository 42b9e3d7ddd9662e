#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/event_log.h"
#include "fakes/scripted_port.h"
#include "terminal/line_assembly.h"
#include "terminal/terminal_session.h"

namespace telvar::testing {
namespace {

using Lines = std::vector<std::string>;

struct ReceiveCase {
    const char* name;
    std::vector<std::string> ticks;  // the bytes of each timer tick
    Lines lines;
    std::string partial;
    MicroMode mode;
};

constexpr std::size_t kLongest = LineAssembly::kLongestPartialLine;
const std::string kTwoAndAHalf(2 * kLongest + kLongest / 2, 'A');

const ReceiveCase kReceiveCases[] = {
    {"SelfDialAnswer", {"OKSD\r\n"}, {"OKSD"}, "", MicroMode::kSelfDial},
    {"RS485Answer", {"OKMP\r\n"}, {"OKMP"}, "", MicroMode::kRs485},
    {"SelfDialError", {"ERRORSD\r\n"}, {"ERRORSD"}, "", MicroMode::kSelfDial},
    {"RS485Error", {"ERRORMP\r\n"}, {"ERRORMP"}, "", MicroMode::kRs485},
    {"AnswerSplitAcrossTicks", {"O", "KS", "D", "\r", "\n"}, {"OKSD"}, "", MicroMode::kSelfDial},
    {"AnswerWithTrailingBlank", {"OKSD \r\n"}, {"OKSD "}, "", MicroMode::kNone},
    {"AnswerInsideALine", {"XOKSD\r\n"}, {"XOKSD"}, "", MicroMode::kNone},
    {"AnswerWithoutLineEnd", {"OKSD"}, {}, "OKSD", MicroMode::kNone},
    {"LowerCaseAnswer", {"oksd\r\n"}, {"oksd"}, "", MicroMode::kNone},
    {"TwoCarriageReturnsAndALineFeed", {"OK\r\r\n"}, {"OK", ""}, "", MicroMode::kNone},
    {"LineFeedsAreIgnored", {"\nA\nB\n"}, {}, "AB", MicroMode::kNone},
    {"TwoAndAHalfLongestWithoutLineEnd",
     {kTwoAndAHalf},
     {std::string(kLongest + 1, 'A'), std::string(kLongest + 1, 'A')},
     std::string(kLongest / 2 - 2, 'A'),
     MicroMode::kNone},
    {"LongLineSplitAcrossTicks",
     {std::string(kLongest - 100, 'B'), std::string(150, 'B') + "\r\n"},
     {std::string(kLongest + 1, 'B'), std::string(49, 'B')},
     "",
     MicroMode::kNone},
    // A register listing's line shows whole.
    {"ListingLineShowsWhole",
     {std::string(240, 'S') + "\r\n"},
     {std::string(240, 'S')},
     "",
     MicroMode::kNone},
    {"LongestAndCarriageReturn",
     {std::string(kLongest, 'C') + "\r"},
     {std::string(kLongest, 'C')},
     "",
     MicroMode::kNone},
    // The character past the longest shows the line; the carriage return then ends an empty one.
    {"OnePastTheLongestAndCarriageReturn",
     {std::string(kLongest + 1, 'C') + "\r"},
     {std::string(kLongest + 1, 'C'), ""},
     "",
     MicroMode::kNone},
    {"ZeroByteDroppedNotTheRest",
     {std::string("OK\0SD\r\nM=1\r\n", 12)},
     {"OKSD", "M=1"},
     "",
     MicroMode::kSelfDial},
};

class ReceiveTest : public ::testing::TestWithParam<ReceiveCase> {};

TEST_P(ReceiveTest, LeavesTheLinesPartialLineAndMode) {
    const ReceiveCase& c = GetParam();
    PartialLine partial;
    TerminalSession session(partial);
    for (const std::string& tick : c.ticks) {
        session.Receive(tick);
    }
    const auto& lines = session.Responses().Lines();
    EXPECT_EQ(Lines(lines.begin(), lines.end()), c.lines);
    EXPECT_EQ(partial.text, c.partial);
    EXPECT_EQ(session.Mode().Micro(), c.mode);
    EXPECT_EQ(session.SendCaption(), SendCaption(c.mode));
}

INSTANTIATE_TEST_SUITE_P(Terminal, ReceiveTest, ::testing::ValuesIn(kReceiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Steps are received lines, or ">" and a command the user sends.
struct ModeCase {
    const char* name;
    std::vector<std::string> steps;
    MicroMode mode;
    bool leaving;
};

const ModeCase kModeCases[] = {
    {"LeavingBySendingX", {"OKSD", ">X"}, MicroMode::kNone, true},
    {"LeavingBySendingR", {"OKMP", ">R"}, MicroMode::kNone, true},
    {"CommandWithXLeavesToo", {"OKSD", ">AXE"}, MicroMode::kNone, true},
    {"AcknowledgementWhileLeavingEndsIt", {"OKSD", ">X", "OKSD"}, MicroMode::kNone, false},
    {"OtherAcknowledgementWhileLeavingEndsIt", {"OKSD", ">X", "OKMP"}, MicroMode::kNone, false},
    {"NextCallEntersAgain", {"OKSD", ">X", "OKSD", "OKSD"}, MicroMode::kSelfDial, false},
    {"ErrorWhileLeavingKeepsTheFlag", {"OKSD", ">X", "ERRORSD"}, MicroMode::kSelfDial, true},
    {"OtherLinesKeepTheFlag", {"OKMP", ">X", "OK", ""}, MicroMode::kNone, true},
    {"XInCommandModeLeavesNothing", {">X"}, MicroMode::kNone, false},
    {"MInMicrocontrollerModeStays", {"OKSD", ">M"}, MicroMode::kSelfDial, false},
    {"CallInMicrocontrollerModeStays", {"OKSD", ">@@@"}, MicroMode::kSelfDial, false},
    {"SelfDialThenRS485", {"OKSD", "OKMP"}, MicroMode::kRs485, false},
};

class ModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTest, FollowsTheMicrocontroller) {
    const ModeCase& c = GetParam();
    PartialLine partial;
    TerminalSession session(partial);
    for (const std::string& step : c.steps) {
        if (step.starts_with(">")) {
            ASSERT_TRUE(session.PrepareSend(step.substr(1)));
        } else {
            session.Receive(step + "\r\n");
        }
    }
    EXPECT_EQ(session.Mode().Micro(), c.mode);
    EXPECT_EQ(session.Mode().Leaving(), c.leaving);
}

INSTANTIATE_TEST_SUITE_P(Terminal, ModeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalReceiveTest, ResponseListKeepsTheNewest101Lines) {
    PartialLine partial;
    TerminalSession session(partial);
    for (int line = 0; line < 150; ++line) {
        session.Receive(std::to_string(line) + "\r\n");
    }
    const auto& lines = session.Responses().Lines();
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines.front(), "49");
    EXPECT_EQ(lines.back(), "149");
    EXPECT_EQ(session.Responses().TotalAdded(), 150u);
}

TEST(TerminalReceiveTest, TheNextWindowContinuesThePartialLine) {
    PartialLine partial;
    {
        TerminalSession first(partial);
        first.Receive("OK");
    }
    TerminalSession second(partial);
    second.Receive("SD\r\n");
    ASSERT_EQ(second.Responses().Lines().size(), 1u);
    EXPECT_EQ(second.Responses().Lines().front(), "OKSD");
    EXPECT_EQ(second.Mode().Micro(), MicroMode::kSelfDial);
}

TEST(TerminalPollTest, TakesEverythingWaiting) {
    EventLog log;
    ScriptedPort port(log);
    ASSERT_TRUE(port.Open({}, nullptr));
    port.received = "OKSD\r\nM=";
    PartialLine partial;
    TerminalSession session(partial);
    EXPECT_FALSE(session.Poll(port));
    EXPECT_EQ(session.Responses().Lines(), std::deque<std::string>{"OKSD"});
    EXPECT_EQ(partial.text, "M=");
    EXPECT_TRUE(port.received.empty());
    EXPECT_FALSE(session.Poll(port));  // nothing waiting
}

TEST(TerminalPollTest, LineErrorIsDroppedAndAFailedReadReturned) {
    EventLog log;
    ScriptedPort port(log);
    ASSERT_TRUE(port.Open({}, nullptr));
    port.received = "OK\r\n";
    PartialLine partial;
    TerminalSession session(partial);

    port.bytesWaitingThrows = true;
    port.bytesWaitingCause = kCauseParity;
    EXPECT_FALSE(session.Poll(port));
    EXPECT_EQ(port.received, "OK\r\n");  // waits for the next tick

    port.bytesWaitingThrows = false;
    port.readThrows = true;
    const auto failure = session.Poll(port);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->portName, "COM1");
    EXPECT_TRUE(session.Responses().Lines().empty());
}

// An unplugged adapter fails every count with an I/O error; that must reach the window rather
// than be taken for a line error and polled for ever.
TEST(TerminalPollTest, APortFailureWhileCountingIsReturned) {
    EventLog log;
    ScriptedPort port(log);
    ASSERT_TRUE(port.Open({}, nullptr));
    port.received = "OK\r\n";
    port.hangUpAfterWrites = 0;
    PartialLine partial;
    TerminalSession session(partial);
    const auto failure = session.Poll(port);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->cause, kCauseIoError);
    EXPECT_EQ(failure->portName, "COM1");
    EXPECT_TRUE(session.Responses().Lines().empty());
}

}  // namespace
}  // namespace telvar::testing
