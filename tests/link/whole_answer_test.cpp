#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "fakes/paced_line.h"
#include "fakes/scripted_port.h"
#include "link/modem_error_flag.h"
#include "link/port_failure_text.h"
#include "link/real_clock.h"
#include "link/virtual_clock.h"
#include "link/whole_answer.h"
#include "serial/termios_serial_port.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::EventLog;
using testing::PacedLine;
using testing::ScriptedPort;

constexpr milliseconds kFixedWait{1000};

// A listing of about `bytes` bytes as modems print them: a heading, register lines, "OK".
std::string Listing(std::size_t bytes, bool withOk = true) {
    std::string text = "AT&V\r\r\nACTIVE PROFILE:\r\nB0 E1 L1 M1 Q0 V1 X4 &C1 &D2 &K3\r\n";
    for (int index = 0; text.size() + 80 < bytes; index += 8) {
        for (int i = index; i < index + 8; ++i) {
            char entry[16];
            std::snprintf(entry, sizeof entry, "S%02d:%03d ", i % 100, (i * 7) % 256);
            text += entry;
        }
        text += "\r\n";
    }
    text += withOk ? "\r\nOK\r\n" : "\r\n";
    return text;
}

// When the reading ends: with the fixed wait, soon after the last byte, once the line has been
// quiet for the gap, at the deadline, once it holds more than any listing, or at the first read
// after the line dropped, with the port's failure thrown.
enum class EndsBy { kFixedWait, kLastByte, kQuietGap, kDeadline, kSizeLimit, kLineDropped };

constexpr milliseconds kLineDrops{1200};

struct AnswerCase {
    const char* name;
    std::uint32_t baudRate;
    std::function<void(PacedLine&)> send;  // what the modem sends from the moment of the command
    std::string bytes;                     // what the reading gives
    bool cutOff;
    bool errorFlag;
    EndsBy endsBy;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kLong = Listing(1500);
const std::string kShort = Listing(300);
const std::string kQuiet = Listing(300, false);
const std::string kEndless(20000, 'S');
const std::string kHuge = std::string(17000, '0') + "\r\nOK\r\n";

const AnswerCase kAnswers[] = {
    {"LongListingAt2400", 2400, [](PacedLine& line) { line.Send(kLong, milliseconds{30}, 2400); },
     kLong, false, false, EndsBy::kLastByte},
    {"LongListingAt9600", 9600, [](PacedLine& line) { line.Send(kLong, milliseconds{30}, 9600); },
     kLong, false, false, EndsBy::kLastByte},
    {"AllThereByTheFixedWait", 9600,
     [](PacedLine& line) { line.Send(kShort, milliseconds{30}, 9600); }, kShort, false, false,
     EndsBy::kFixedWait},
    {"NoAnswer", 9600, [](PacedLine&) {}, "", false, false, EndsBy::kFixedWait},
    // A modem told to give no result codes ends with its last line and silence.
    {"NoFinalLine", 2400, [](PacedLine& line) { line.Send(kQuiet, milliseconds{30}, 2400); },
     kQuiet, false, false, EndsBy::kQuietGap},
    {"StopsInsideARegister", 9600,
     [](PacedLine& line) {
         line.Send("ACTIVE PROFILE:\r\nE1 Q0\r\nS00:00", milliseconds{30}, 9600);
     },
     "ACTIVE PROFILE:\r\nE1 Q0\r\nS00:00", true, false, EndsBy::kQuietGap},
    {"NeverEnds", 9600, [](PacedLine& line) { line.Send(kEndless, milliseconds{30}, 9600); }, "",
     true, false, EndsBy::kDeadline},
    {"ErrorInTwoPieces", 9600,
     [](PacedLine& line) {
         line.SendAt(milliseconds{900}, "AT&V\r\r\nERR");
         line.SendAt(milliseconds{1120}, "OR\r\n");
     },
     "AT&V\r\r\nERROR\r\n", false, true, EndsBy::kLastByte},
    // "OK" within a line, or before its line has ended, is no final result.
    {"OkInsideALine", 9600,
     [](PacedLine& line) {
         line.SendAt(milliseconds{500}, "LINK OK\r\nOK");
         line.SendAt(milliseconds{1210}, " \r\n");
     },
     "LINK OK\r\nOK \r\n", false, false, EndsBy::kLastByte},
    // Right after a whole line the dropped line is as quiet as a modem that has said all.
    {"LineDropsAfterAWholeLine", 9600,
     [](PacedLine& line) {
         line.SendAt(milliseconds{900}, "AT&V\r\r\nACTIVE PROFILE:\r\n");
         line.SendAt(milliseconds{1100}, "B0 E1 Q0 V1 &C1 &D2 &K3\r\n");
         line.HangUpAt(kLineDrops);
     },
     "", false, false, EndsBy::kLineDropped},
    {"TooMuchToBeAListing", 115200,
     [](PacedLine& line) { line.Send(kHuge, milliseconds{30}, 115200, 256); }, "", true, false,
     EndsBy::kSizeLimit},
};

class WholeAnswerTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    void SetUp() override { ASSERT_TRUE(port.Open(COXSerialCommConfig{}, &failure)); }

    EventLog log;
    ScriptedPort port{log};
    COXSerialCommException failure;
    VirtualClock clock;
    PacedLine line{port, clock};
};

TEST_P(WholeAnswerTest, ReadsOnUntilTheAnswerHasEnded) {
    const AnswerCase& c = GetParam();
    const AnswerTiming timing = AnswerTimingFor(c.baudRate);
    c.send(line);
    clock.Sleep(kFixedWait);

    WholeAnswer answer;
    std::optional<COXSerialCommException> dropped;
    try {
        answer = ReadWholeAnswer(port, clock, failure, milliseconds{0}, timing);
    } catch (const COXSerialCommException& thrown) {
        dropped = thrown;
    }

    ASSERT_EQ(dropped.has_value(), c.endsBy == EndsBy::kLineDropped);
    if (dropped) {
        EXPECT_EQ(dropped->kind, PortFailureKind::kHangUp);
    }
    if (!c.bytes.empty() || !c.cutOff) {
        EXPECT_EQ(answer.bytes, c.bytes);
    }
    EXPECT_EQ(answer.cutOff, c.cutOff);
    EXPECT_EQ(IsModemErrorFlagSet(failure), c.errorFlag);
    EXPECT_LT(answer.bytes.size(), kLongestAnswerBytes + 4096);
    const milliseconds ended = clock.Now();
    switch (c.endsBy) {
        case EndsBy::kFixedWait:
            EXPECT_EQ(clock.Waits(), std::vector<milliseconds>{kFixedWait});
            break;
        case EndsBy::kLastByte:
            EXPECT_GE(ended, line.LastArrival());
            EXPECT_LT(ended, std::max(line.LastArrival(), kFixedWait) + timing.poll);
            break;
        case EndsBy::kQuietGap:
            // The last piece is seen at the next poll; the gap counts from there.
            EXPECT_GE(ended, std::max(line.LastArrival(), kFixedWait) + timing.quietGap);
            EXPECT_LT(ended,
                      std::max(line.LastArrival(), kFixedWait) + timing.quietGap + timing.poll * 2);
            break;
        case EndsBy::kDeadline:
            EXPECT_GE(ended, timing.deadline);
            EXPECT_LT(ended, timing.deadline + timing.poll);
            break;
        case EndsBy::kSizeLimit:
            EXPECT_GE(answer.bytes.size(), kLongestAnswerBytes);
            EXPECT_LT(ended, line.LastArrival());
            break;
        case EndsBy::kLineDropped:
            EXPECT_GE(ended, kLineDrops);
            EXPECT_LT(ended, kLineDrops + timing.poll);
            break;
    }
    // Every wait beyond the fixed one is a short poll, never a long sleep.
    for (std::size_t i = 1; i < clock.Waits().size(); ++i) {
        EXPECT_EQ(clock.Waits()[i], timing.poll);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, WholeAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// The kernel's own hang-up, not our fake's: the far side of a pseudo-terminal sends the start of
// a listing, whole lines only, and goes away, as a modem's line does when its cable is pulled.
TEST(WholeAnswerOverAPtyTest, ALineThatDropsThrowsTheHangUp) {
    const int far = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(far, 0);
    ASSERT_EQ(grantpt(far), 0);
    ASSERT_EQ(unlockpt(far), 0);
    const std::filesystem::path device = ptsname(far);
    TermiosSerialPort port([device](int) { return device; }, {});
    COXSerialCommException failure;
    ASSERT_TRUE(port.Open(COXSerialCommConfig{}, &failure)) << PortFailureText(failure);
    const std::string start = "AT&V\r\r\nACTIVE PROFILE:\r\nB0 E1 Q0 V1 &C1 &D2 &K3\r\n";
    ASSERT_EQ(write(far, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    pollfd readable{port.NativeHandle(), POLLIN, 0};
    ASSERT_EQ(poll(&readable, 1, 2000), 1);
    close(far);

    RealClock clock;
    try {
        ReadWholeAnswer(port, clock, failure, clock.Now(), AnswerTimingFor(9600));
        ADD_FAILURE() << "the dropped line passed for a modem that had said all";
    } catch (const COXSerialCommException& dropped) {
        EXPECT_EQ(dropped.kind, PortFailureKind::kHangUp);
        EXPECT_EQ(dropped.cause, kCauseIoError);
    }
    port.Close();
}

struct TimingCase {
    std::uint32_t baudRate;
    milliseconds longestListing;  // 1,500 bytes at ten bits a byte
};

// The deadline leaves room for the longest listing at the line's rate, and the quiet gap stays
// short on fast lines and longer than a byte's time on the slowest.
TEST(AnswerTimingTest, GivesTheLongestListingTimeAtEveryRate) {
    const TimingCase cases[] = {
        {300, milliseconds{50000}}, {1200, milliseconds{12500}}, {2400, milliseconds{6250}},
        {9600, milliseconds{1563}}, {19200, milliseconds{782}},  {115200, milliseconds{131}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.baudRate);
        const AnswerTiming timing = AnswerTimingFor(c.baudRate);
        EXPECT_GT(timing.deadline, c.longestListing + milliseconds{1000});
        EXPECT_LT(timing.deadline, c.longestListing * 2 + milliseconds{3000});
        EXPECT_GE(timing.quietGap, milliseconds{250});
        EXPECT_GT(timing.quietGap, milliseconds{10 * 1000 / c.baudRate} * 5);
        EXPECT_LE(timing.quietGap, milliseconds{600});
    }
}

}  // namespace
}  // namespace telvar
