/*
 * Checks what a send puts on the wire and when, using a scripted port and a virtual clock that
 * write to one log. A send has three steps: PrepareSend turns the text and current mode into a
 * plan or refuses it, RunSendPlan carries out the writes and sleeps, and FinishSend completes it.
 * Answers reach the session through Receive or Poll and decide how the next text is sent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/event_log.h"
#include "fakes/scripted_port.h"
#include "link/virtual_clock.h"
#include "terminal/terminal_session.h"

namespace telvar::testing {
namespace {

using Events = std::vector<std::string>;

// A session on a scripted port whose log interleaves the writes with the sleeps taken.
class SendFixture {
public:
    SendFixture() {
        // The newest entry in Waits is the sleep just taken. The hook captures this, so the
        // fixture must stay where it was built.
        clock.SetOnSleep(
            [this] { log.push_back("sleep " + std::to_string(clock.Waits().back().count())); });
        port.Open({}, nullptr);
        // Starts each test with an empty log, whatever opening the port recorded.
        log.clear();
    }

    // Sends text as the Send button does; false when nothing was sent.
    bool Send(const std::string& text) {
        const auto send = session.PrepareSend(text);
        if (!send) {
            return false;
        }
        // A failure is kept for the test to inspect and does not skip FinishSend.
        failure = RunSendPlan(send->plan, port, clock);
        session.FinishSend(*send);
        return true;
    }

    // The port is built on the log and the session on the partial line, so both must be declared
    // before their users.
    EventLog log;
    ScriptedPort port{log};
    VirtualClock clock;
    PartialLine partial;
    TerminalSession session{partial};
    std::optional<COXSerialCommException> failure;
};

struct SendCase {
    const char* name;
    const char* answer;  // received before the send, to set the mode
    const char* text;
    Events events;
    const char* caption;
};

// Text is cut at the first " - (" and put in capitals. In command mode a line end is added, except
// for "+++" and "@@@". In microcontroller mode text goes out bare, but "X" and "R" still get the
// line end. "@@@" becomes three single writes after a guard of 1200 ms, with 500 ms between them.
// The log shows control characters as visible escapes, hence the doubled backslashes.
const SendCase kSendCases[] = {
    {"TemplateEntry", "", "ATE0 - (ECHO OFF)", {"write ATE0\\r\\n", "sleep 100"}, "Send"},
    {"TypedLowerCase", "", "at&v", {"write AT&V\\r\\n", "sleep 100"}, "Send"},
    {"CutAtTheFirstDescription", "", "AT - (A - (B", {"write AT\\r\\n", "sleep 100"}, "Send"},
    {"MicrocontrollerCall",
     "",
     "@@@",
     {"sleep 1200", "write @", "sleep 500", "write @", "sleep 500", "write @", "sleep 100"},
     "Send"},
    {"Escape", "", "+++", {"write +++", "sleep 100"}, "Send"},
    {"XInCommandMode", "", "X", {"write X\\r\\n", "sleep 100"}, "Send"},
    {"StatusInSelfDialMode", "OKSD", "M", {"write M", "sleep 100"}, "Send SD"},
    {"RecordInRS485Mode", "OKMP", "C0102", {"write C0102", "sleep 100"}, "Send MP"},
    {"LeaveSelfDialMode", "OKSD", "X", {"write X\\r\\n", "sleep 100"}, "Send"},
    {"ResetRS485Microcontroller", "OKMP", "R", {"write R\\r\\n", "sleep 100"}, "Send"},
    {"EscapeInMicrocontrollerMode", "OKSD", "+++", {"write +++", "sleep 100"}, "Send SD"},
    {"CallInMicrocontrollerMode",
     "ERRORSD",
     "@@@",
     {"sleep 1200", "write @", "sleep 500", "write @", "sleep 500", "write @", "sleep 100"},
     "Send SD"},
};

class SendTest : public ::testing::TestWithParam<SendCase> {};

TEST_P(SendTest, WritesAndSleepsByTheFirstRuleThatFits) {
    const SendCase& c = GetParam();
    SendFixture fixture;
    // An empty answer becomes an empty line, which leaves the session in command mode.
    fixture.session.Receive(std::string(c.answer) + "\r\n");
    ASSERT_TRUE(fixture.Send(c.text));
    EXPECT_EQ(fixture.log, c.events);
    EXPECT_FALSE(fixture.failure);
    EXPECT_EQ(fixture.session.SendCaption(), c.caption);
}

INSTANTIATE_TEST_SUITE_P(Terminal, SendTest, ::testing::ValuesIn(kSendCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Text that starts with the dashes of the separator is refused even when a command follows them,
// and a refused text does not enter the history.
TEST(TerminalSendTest, NothingToSendSendsNothing) {
    for (const std::string& text :
         std::vector<std::string>{"", "----------", std::string(150, '-'), "----------AT"}) {
        SendFixture fixture;
        EXPECT_FALSE(fixture.Send(text)) << text;
        EXPECT_TRUE(fixture.log.empty()) << text;
        EXPECT_TRUE(fixture.session.History().Commands().empty()) << text;
    }
}

TEST(TerminalSendTest, FailedWriteEndsTheSendAndTheCommandStillEntersTheHistory) {
    SendFixture fixture;
    // Writes are numbered from zero, so the second "@" fails. By then 1200 + 500 = 1700 ms have
    // passed, and only the first "@" is on record.
    fixture.port.failWriteNumber = 1;
    fixture.port.failWriteCause = kCauseTxFull;
    ASSERT_TRUE(fixture.Send("@@@"));
    ASSERT_TRUE(fixture.failure);
    EXPECT_EQ(fixture.failure->cause, kCauseTxFull);
    EXPECT_EQ(fixture.clock.TotalWaited(), std::chrono::milliseconds{1700});
    EXPECT_EQ(fixture.port.writes, std::vector<std::string>{"@"});
    EXPECT_EQ(fixture.session.History().Commands(), std::deque<std::string>{"@@@"});
}

TEST(TerminalSendTest, OpeningEmptiesBothQueuesThenEscapes) {
    SendFixture fixture;
    // Each purge is followed by its own 50 ms pause, and nothing is waited for after the escape.
    EXPECT_FALSE(RunSendPlan(OpeningPlan(), fixture.port, fixture.clock));
    EXPECT_EQ(fixture.log, (Events{"purge rx", "sleep 50", "purge tx", "sleep 50", "write +++"}));
}

TEST(TerminalSendTest, CallThenStatusThenLeave) {
    SendFixture fixture;
    // The text returned here becomes what the port has waiting. "@" yields nothing, so the answer
    // to the call is handed to Receive below.
    fixture.port.responder = [](std::string_view written) -> std::string {
        if (written == "@") {
            return "";
        }
        return written == "M" ? "M=0102\r\n" : "OKSD\r\n";
    };
    ASSERT_TRUE(fixture.Send("@@@"));
    fixture.session.Receive("OKSD\r\n");
    EXPECT_EQ(fixture.session.SendCaption(), "Send SD");
    ASSERT_TRUE(fixture.Send("M"));
    EXPECT_FALSE(fixture.session.Poll(fixture.port));
    ASSERT_TRUE(fixture.Send("X"));
    EXPECT_EQ(fixture.session.SendCaption(), "Send");
    // This poll takes the OKSD sent in reply to "X". Since the session is leaving, it clears the
    // flag and does not bring back self-dial mode.
    EXPECT_FALSE(fixture.session.Poll(fixture.port));
    EXPECT_EQ(fixture.session.SendCaption(), "Send");
    EXPECT_FALSE(fixture.session.Mode().Leaving());
    EXPECT_EQ(fixture.port.writes, (std::vector<std::string>{"@", "@", "@", "M", "X\r\n"}));
    EXPECT_EQ(fixture.session.Responses().Lines(),
              (std::deque<std::string>{"OKSD", "M=0102", "OKSD"}));
    // Newest first, and the three "@" writes count as the one command that was sent.
    EXPECT_EQ(fixture.session.History().Commands(), (std::deque<std::string>{"X", "M", "@@@"}));
}

}  // namespace
}  // namespace telvar::testing
