/*
 * Runs Verify Modem Status with replies made of noise, a status reply cut short, a line that dies
 * part way and ports that cannot be opened, and checks that it still ends in an orderly way. The
 * scripted tests set up the fixture's modem or port before the run, since the operation runs to
 * its end in one call. The last test opens real termios ports on a pseudo-terminal instead. Waits
 * go to the virtual clock, which adds them up for the time limit.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "detection_fixture.h"
#include "link/port_failure_text.h"
#include "modem/read/verify_modem_status.h"
#include "serial/termios_serial_port.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::StatusReply;

// Expected when the very first write fails; a line lost after that can give kHangUpMessage
// instead.
const std::string kGuardMessage = "ERROR: Could not send commands to modem.";
const std::string kHangUpMessage = "COM1:\nI/O Error !";
// The longest run, an RS422/485 modem's, waits this long in all.
constexpr milliseconds kLongestRun{11150};

// The generator comes by reference, so calls in a row continue one sequence: the replies within a
// run differ, yet the same seed gives them again.
std::string Noise(std::mt19937& random, std::size_t size) {
    // The distribution is over int because the standard does not allow char as its type; each
    // value is narrowed to one byte afterwards.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string noise(size, '\0');
    for (char& c : noise) {
        c = static_cast<char>(byte(random));
    }
    return noise;
}

// True for the messages Verify Modem Status itself can end with.
bool IsOperationMessage(const std::string& message) {
    return message == "No response from a modem." ||
           message.starts_with("General purpose modem detected.\nModem Firmware version: ") ||
           message.starts_with("Self-dialing modem (TELVAR-2) Detected.\n") ||
           message.starts_with("Industrial Modem Plus (TELVAR-3) Detected.\n");
}

class VerifyRobustnessTest : public testing::DetectionFixture {
protected:
    // A failed ASSERT leaves only this helper, not the calling test, so callers go on and read the
    // message with at(0), which throws if there is none.
    void ExpectCleanEnd() {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(progress.OpenWindows(), 0);
        // The parts of an RS422/485 run add up to the limit: 3200 ms of detection, 4000 ms up to
        // the wait after "ATI3" and 3950 ms for the second call and reset, 11150 ms in all.
        EXPECT_LE(clock.TotalWaited(), kLongestRun);
    }
};

class VerifyNoiseTest : public VerifyRobustnessTest,
                        public ::testing::WithParamInterface<std::tuple<std::string, int>> {};

// Every reply is a full receive queue of random bytes, zero bytes included, behind whatever the
// escape's answer starts with.
TEST_P(VerifyNoiseTest, EndsWithItsOwnMessageWhateverTheBytes) {
    const auto& [answer, seed] = GetParam();
    std::mt19937 random(static_cast<unsigned>(seed));
    // The noise is shortened by the answer's length to keep the total at 4096: "OKSD" leaves 4092
    // random bytes.
    modem.escapeAnswer = answer + Noise(random, 4096 - answer.size());
    modem.statusReply = Noise(random, 4096);
    modem.ati3Answer = Noise(random, 4096);
    modem.lineEndAnswer = Noise(random, 4096);
    modem.exitAnswer = Noise(random, 4096);
    modem.resetAnswer = Noise(random, 4096);
    VerifyModemStatus(app.GetConfiguration(), Seams());
    ExpectCleanEnd();
    // Which of the messages comes is left open, since noise can hold a detection answer or a
    // firmware letter by chance.
    EXPECT_TRUE(IsOperationMessage(messages.shown.at(0))) << messages.shown.at(0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VerifyNoiseTest,
                         ::testing::Combine(::testing::Values("", "OKSD", "OKMP"),
                                            ::testing::Range(1, 6)));

class VerifyCutStatusTest : public VerifyRobustnessTest,
                            public ::testing::WithParamInterface<std::tuple<std::string, int>> {};

TEST_P(VerifyCutStatusTest, StatusReplyCutAnywhereGivesTheVersionOnlyWhenItIsWhole) {
    const auto& [answer, length] = GetParam();
    const std::string whole = StatusReply(1, 6);
    modem.escapeAnswer = answer;
    modem.statusReply = whole.substr(0, static_cast<std::size_t>(length));
    modem.ati3Answer = "V1\r\n";
    VerifyModemStatus(app.GetConfiguration(), Seams());
    ExpectCleanEnd();
    const bool whole_enough = length >= 166;  // "M=", 160 digits, major and minor
    EXPECT_EQ(messages.shown.at(0).ends_with("Microcontroller version: V1.06"), whole_enough);
    EXPECT_EQ(messages.shown.at(0).ends_with("Error reading version information."), !whole_enough);
}

// The lengths cluster at the edges: 162 ends after the 160 digits, 164 after the major version,
// 165 lacks the last digit of the minor version and 166 is the first that is whole.
INSTANTIATE_TEST_SUITE_P(Lengths, VerifyCutStatusTest,
                         ::testing::Combine(::testing::Values("OKSD", "OKMP"),
                                            ::testing::Values(0, 1, 2, 3, 100, 162, 163, 164, 165,
                                                              166, 167)));

class VerifyHangUpTest : public VerifyRobustnessTest,
                         public ::testing::WithParamInterface<std::tuple<std::string, int>> {};

// The device goes away after some writes: every later call fails with an I/O error.
TEST_P(VerifyHangUpTest, EndsWithTheFailureOrItsOwnMessage) {
    const auto& [answer, writes] = GetParam();
    modem.escapeAnswer = answer;
    modem.statusReply = StatusReply(1, 6);
    modem.ati3Answer = "V1\r\n";
    port.hangUpAfterWrites = writes;
    VerifyModemStatus(app.GetConfiguration(), Seams());
    ExpectCleanEnd();
    const std::string& message = messages.shown.at(0);
    if (writes == 0) {
        EXPECT_EQ(message, kGuardMessage);
    } else {
        EXPECT_TRUE(message == kHangUpMessage || IsOperationMessage(message)) << message;
    }
    // A write that fails is not recorded, so the list can never grow past the limit.
    EXPECT_LE(port.writes.size(), static_cast<std::size_t>(writes));
}

// Undisturbed, the three answers lead to 6, 7 and 11 writes, so limits from 0 to 11 cover a
// hang-up at each write of the longest run.
INSTANTIATE_TEST_SUITE_P(Kinds, VerifyHangUpTest,
                         ::testing::Combine(::testing::Values("", "OKSD", "OKMP"),
                                            ::testing::Range(0, 12)));

// Detection's answer arrives but the line goes dead right after: the exchange's next write fails.
TEST_F(VerifyRobustnessTest, HangUpDuringDetectionEndsWithTheIoError) {
    modem.escapeAnswer = "OKSD";
    port.hangUpAfterWrites = 2;  // "+++" and the first "@"
    EXPECT_FALSE(VerifyModemStatus(app.GetConfiguration(), Seams()).Succeeded());
    ExpectEndedWith(kHangUpMessage);
    EXPECT_EQ(port.writes, (std::vector<std::string>{"+++", "@"}));
    // The second "@" fails at once and no wait follows it, which leaves the 1200 ms after "+++"
    // and the 500 ms after the first "@".
    EXPECT_EQ(WaitsMs(), (std::vector<int>{1200, 500}));
}

// ExpectEndedWith does not fit here: it wants the message after the window has gone, while the
// guard is shown before that.
TEST_F(VerifyRobustnessTest, FailedFirstWriteShowsTheGuardWhileTheWindowIsUp) {
    port.failWriteNumber = 0;
    EXPECT_FALSE(VerifyModemStatus(app.GetConfiguration(), Seams()).Succeeded());
    EXPECT_EQ(messages.shown, std::vector<std::string>{kGuardMessage});
    EXPECT_LT(testing::IndexOf(log, "message " + kGuardMessage), testing::IndexOf(log, "destroy"));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(progress.OpenWindows(), 0);
}

TEST_F(VerifyRobustnessTest, PortThatCannotOpenShowsItsMessageAndNoWindow) {
    // Device numbers count from zero, so 6 is COM7 in the message.
    app.comSetup.committed.device = 6;
    port.failOpen = true;
    EXPECT_FALSE(VerifyModemStatus(app.GetConfiguration(), Seams()).Succeeded());
    ExpectEndedWith(
        "COM7:\nThe selected COM port is either not supported\nor is being used by another "
        "application.\nPlease select another port.");
    EXPECT_EQ(testing::IndexOf(log, "show"), -1);
    EXPECT_TRUE(port.writes.empty());
}

// A pseudo-terminal whose other side stays open and silent, like a line with nothing on it.
class PseudoTerminal {
public:
    PseudoTerminal() {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            // ptsname may return a static buffer, so the name is copied at once. If a step before
            // it fails, the path stays empty, which the test checks for.
            path_ = ptsname(master_);
        }
    }
    ~PseudoTerminal() {
        if (master_ >= 0) {
            close(master_);
        }
    }
    const std::string& Path() const { return path_; }

private:
    int master_ = -1;
    std::string path_;
};

TEST_F(VerifyRobustnessTest, PortHeldByAnotherProgramCannotBeOpened) {
    PseudoTerminal pty;
    ASSERT_FALSE(pty.Path().empty());
    const std::filesystem::path device = pty.Path();
    // Ignores the port number, so the holder and the operation's own port both resolve to the same
    // device.
    const PortResolver resolver = [device](int) { return device; };
    TermiosSerialPort holder(resolver, {});
    COXSerialCommException holderFailure;
    ASSERT_TRUE(holder.Open(COXSerialCommConfig{}, &holderFailure))
        << PortFailureText(holderFailure);

    const ModemSeams seams{[resolver] {
                               return std::make_unique<TermiosSerialPort>(
                                   resolver, std::vector<std::filesystem::path>{});
                           },
                           clock, progress, messages};
    EXPECT_FALSE(VerifyModemStatus(app.GetConfiguration(), seams).Succeeded());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].starts_with(
        "COM1:\nThe selected COM port is either not supported\nor is being used by another "
        "application.\nPlease select another port."))
        << messages.shown[0];
    EXPECT_EQ(progress.OpenWindows(), 0);
    EXPECT_EQ(testing::IndexOf(log, "show"), -1);
}

}  // namespace
}  // namespace telvar
