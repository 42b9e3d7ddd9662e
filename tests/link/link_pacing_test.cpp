// The reply windows and the silences of the exchange over a link, on the virtual clock: a port
// whose replies come a round trip after the write, and whose pieces reach the modem half a round
// trip after they leave.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "link/link_pacing.h"
#include "link/microcontroller_escape.h"
#include "link/modem_operation.h"
#include "link/progress_steps.h"
#include "link/virtual_clock.h"
#include "link/whole_answer.h"
#include "serial/forwarding_port.h"
#include "terminal/send_plan.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

// A modem a link away: each write reaches it half the round trip later, and its reply (after the
// modem's own time to answer) takes the other half back.
class LinkedPort : public SerialPort {
public:
    LinkedPort(VirtualClock& clock, LinkTiming link) : clock_(clock), link_(link) {}

    bool Open(const COXSerialCommConfig&, COXSerialCommException* failure) override {
        if (failure != nullptr) {
            *failure = COXSerialCommException(kCauseNone, "COM1");
        }
        open_ = true;
        return true;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void Write(const char* bytes, std::size_t count) override {
        const std::string text(bytes, count);
        const milliseconds atModem = clock_.Now() + link_.roundTrip / 2;
        arrivals.push_back({atModem, text});
        if (const auto reply = replies.find(text); reply != replies.end()) {
            const milliseconds back = atModem + answerTime + link_.roundTrip / 2;
            coming_.push_back({back, reply->second});
        }
    }
    std::size_t Read(char* buffer, std::size_t count) override {
        Arrive();
        const std::size_t taken = std::min(count, received_.size());
        std::copy_n(received_.begin(), taken, buffer);
        received_.erase(0, taken);
        return taken;
    }
    std::size_t BytesWaiting() override {
        Arrive();
        readsAt.push_back(clock_.Now());
        return received_.size();
    }
    void PurgeReceive() override {
        Arrive();
        received_.clear();
    }
    void PurgeTransmit() override {}
    LinkTiming Link() const override { return link_; }

    struct Arrival {
        milliseconds at;
        std::string bytes;
    };
    std::vector<Arrival> arrivals;
    std::vector<milliseconds> readsAt;
    std::map<std::string, std::string> replies;
    milliseconds answerTime{100};

private:
    void Arrive() {
        while (!coming_.empty() && coming_.front().at <= clock_.Now()) {
            received_ += coming_.front().bytes;
            coming_.pop_front();
        }
    }

    VirtualClock& clock_;
    LinkTiming link_;
    bool open_ = false;
    std::deque<Arrival> coming_;
    std::string received_;
};

const LinkTiming kSlowLink{milliseconds{900}, milliseconds{50}};  // margin 200 ms

class LinkPacingTest : public ::testing::Test {
protected:
    void Use(LinkTiming link) {
        port_.emplace(clock_, link);
        port_->Open({}, nullptr);
    }

    ModemOperation Operation() {
        return ModemOperation({[this] { return std::make_unique<ForwardingPort>(*port_); }, clock_,
                               progress_, messages_});
    }

    testing::EventLog log_;
    VirtualClock clock_;
    testing::RecordingProgressFactory progress_{log_};
    testing::RecordingMessages messages_{log_};
    std::optional<LinkedPort> port_;
};

struct WindowCase {
    std::string name;
    LinkTiming link;
    milliseconds readAt;  // after the write
    std::string reply;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplyWindowTest : public LinkPacingTest, public ::testing::WithParamInterface<WindowCase> {};

// "M" then its 250 ms: on a cable the reply is read at 250 ms; over the link at 250 ms plus the
// margin (the stretched silence) plus the round trip, where it has landed.
TEST_P(ReplyWindowTest, TheReplyIsReadAtTheEndOfItsWindow) {
    Use(GetParam().link);
    port_->replies["M"] = "M=0106\r\n";
    port_->answerTime = milliseconds{200};
    ModemOperation operation = Operation();
    ASSERT_TRUE(operation.Open({}));
    operation.ShowProgress();
    const milliseconds sent = clock_.Now();
    operation.SendAndStep("M", milliseconds{250});
    EXPECT_EQ(operation.ReadReplyUnflagged(), GetParam().reply);
    EXPECT_EQ(port_->readsAt.back() - sent, GetParam().readAt);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ReplyWindowTest,
    ::testing::Values(
        WindowCase{"Cable", {}, milliseconds{250}, "M=0106\r\n"},
        WindowCase{"SlowLink", kSlowLink, milliseconds{1350}, "M=0106\r\n"},
        // A reply that had landed early is still taken at the window's end, not before.
        WindowCase{
            "FastLink", {milliseconds{20}, milliseconds{1}}, milliseconds{274}, "M=0106\r\n"}),
    [](const auto& info) { return info.param.name; });

// On a cable the waits are exactly the protocol's, one sleep each, as always.
TEST_F(LinkPacingTest, OnACableEveryWaitIsTheProtocolsOwn) {
    Use({});
    ModemOperation operation = Operation();
    ASSERT_TRUE(operation.Open({}));
    operation.ShowProgress();
    operation.EscapeToMicrocontroller(milliseconds{250});
    operation.ReadReply();
    operation.Sleep(milliseconds{250});
    operation.PurgeReceive();
    EXPECT_EQ(clock_.Waits(),
              (std::vector<milliseconds>{milliseconds{1200}, milliseconds{500}, milliseconds{500},
                                         milliseconds{250}, milliseconds{250}}));
}

// Each silence between two writes is the protocol's plus the margin, once, however many waits it
// is made of; the reads take the round trip on top.
TEST_F(LinkPacingTest, EachSilenceIsStretchedByTheMarginOnce) {
    Use(kSlowLink);
    ModemOperation operation = Operation();
    ASSERT_TRUE(operation.Open({}));
    operation.ShowProgress();
    operation.EscapeToMicrocontroller(milliseconds{250});
    operation.ReadReply();
    operation.SendAndStep("X", milliseconds{1000});
    operation.WaitAndStep(milliseconds{1000});
    operation.WaitAndStep(milliseconds{1500});
    operation.PurgeReceive();
    operation.SendAndStep("ATI3\r\n", milliseconds{250});
    std::vector<milliseconds> gaps;
    for (std::size_t i = 1; i < port_->arrivals.size(); ++i) {
        gaps.push_back(port_->arrivals[i].at - port_->arrivals[i - 1].at);
    }
    // +++ 1200 @ 500 @ 500 @ 250 (read: round trip) X 1000 1000 1500 (purge: round trip) ATI3
    EXPECT_EQ(gaps,
              (std::vector<milliseconds>{milliseconds{1400}, milliseconds{700}, milliseconds{700},
                                         milliseconds{1350}, milliseconds{4600}}));
}

// A listing that lands a round trip after its command went out is read whole, not taken for a
// modem that has fallen silent.
TEST_F(LinkPacingTest, AWholeAnswerThatLandsARoundTripLaterIsReadWhole) {
    Use(kSlowLink);
    port_->replies["AT&V\r\n"] = "ACTIVE PROFILE:\r\nE1 Q0 V1\r\nOK\r\n";
    port_->answerTime = milliseconds{1100};
    ModemOperation operation = Operation();
    ASSERT_TRUE(operation.Open({}));
    operation.ShowProgress();
    const milliseconds sent = clock_.Now();
    operation.SendAndStep("AT&V\r\n", milliseconds{1000});
    const WholeAnswer answer = ReadWholeAnswer(operation, sent);
    EXPECT_EQ(answer.bytes, "ACTIVE PROFILE:\r\nE1 Q0 V1\r\nOK\r\n");
    EXPECT_FALSE(answer.cutOff);
}

// The terminal's "@@@" keeps its gaps at the modem too, each "@" one write.
TEST_F(LinkPacingTest, TheTerminalsCallKeepsItsGaps) {
    Use(kSlowLink);
    TerminalMode mode;
    ASSERT_FALSE(RunSendPlan(PlanCommand("@@@", mode), *port_, clock_));
    ASSERT_EQ(port_->arrivals.size(), 3u);
    EXPECT_EQ(port_->arrivals[1].at - port_->arrivals[0].at, milliseconds{700});
    EXPECT_EQ(port_->arrivals[2].at - port_->arrivals[1].at, milliseconds{700});
    for (const auto& arrival : port_->arrivals) {
        EXPECT_EQ(arrival.bytes, "@");
    }
}

struct NoAnswerCase {
    milliseconds window;
    LinkTiming link;
    std::string text;
};

TEST(LinkTextsTest, SayTheLinkOnlyWhereThereIsOne) {
    const NoAnswerCase cases[] = {
        {milliseconds{1300},
         {milliseconds{900}, milliseconds{0}},
         "No answer from the modem within 1.3 s (the link's round trip is 900 ms)"},
        {milliseconds{2150},
         {milliseconds{310}, milliseconds{20}},
         "No answer from the modem within 2.1 s (the link's round trip is 310 ms)"},
        {milliseconds{750}, {}, ""},
    };
    for (const NoAnswerCase& c : cases) {
        EXPECT_EQ(NoAnswerOverLinkText(c.window, c.link), c.text);
    }
    EXPECT_EQ(SlowLinkText({milliseconds{310}, milliseconds{10}}),
              "(reached over a link with a 310 ms round trip)");
    EXPECT_EQ(SlowLinkText({milliseconds{100}, milliseconds{10}}), "");
    EXPECT_EQ(SlowLinkText({}), "");
}

}  // namespace
}  // namespace telvar
