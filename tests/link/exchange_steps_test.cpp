#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "fakes/recording_progress.h"
#include "fakes/scripted_port.h"
#include "link/microcontroller_escape.h"
#include "link/progress_steps.h"
#include "link/real_clock.h"
#include "link/virtual_clock.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::EventLog;
using testing::EventsWithPrefix;

class ExchangeStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(port.Open(COXSerialCommConfig{}, &failure));
        clock.SetOnSleep(
            [this] { log.push_back("sleep " + std::to_string(Ms(clock.Waits().back()))); });
        window = progress.Show();
        log.clear();
    }
    static long Ms(milliseconds d) { return static_cast<long>(d.count()); }

    EventLog log;
    testing::ScriptedPort port{log};
    COXSerialCommException failure;
    VirtualClock clock;
    testing::RecordingProgressFactory progress{log};
    std::unique_ptr<ProgressWindow> window;
};

TEST_F(ExchangeStepsTest, WaitAndStepSleepsThenMovesTheBarOnByOne) {
    window->SetPosition(5);
    WaitAndStep(clock, *window, milliseconds{1200});
    EXPECT_EQ(log, (EventLog{"position 5", "sleep 1200", "position 6"}));
    EXPECT_EQ(clock.Now(), milliseconds{1200});
}

TEST_F(ExchangeStepsTest, SendAndStepWritesTheTextAsItIsThenWaits) {
    SendAndStep(port, clock, *window, "ATI3\r\n", milliseconds{750});
    EXPECT_EQ(log, (EventLog{"write ATI3\\r\\n", "sleep 750", "position 1"}));
}

TEST_F(ExchangeStepsTest, FailedSendTakesNoWaitAndNoStep) {
    port.failWriteNumber = 0;
    EXPECT_THROW(SendAndStep(port, clock, *window, "M", milliseconds{250}), COXSerialCommException);
    EXPECT_TRUE(clock.Waits().empty());
    EXPECT_EQ(window->Position(), 0);
}

class EscapeTest : public ExchangeStepsTest, public ::testing::WithParamInterface<int> {};

TEST_P(EscapeTest, PurgesSendsTheEscapeAndThreeAtSignsWithTheirSilences) {
    const int last = GetParam();
    EscapeToMicrocontroller(port, clock, *window, milliseconds{last});
    const std::string lastSleep = "sleep " + std::to_string(last);
    EXPECT_EQ(log, (EventLog{"purge rx", "write +++", "sleep 1200", "position 1", "write @",
                             "sleep 500", "position 2", "write @", "sleep 500", "position 3",
                             "write @", lastSleep, "position 4"}));
}

INSTANTIATE_TEST_SUITE_P(LastWaits, EscapeTest, ::testing::Values(500, 250));

TEST_F(ExchangeStepsTest, CallingTheMicrocontrollerAloneSendsNoEscape) {
    CallMicrocontroller(port, clock, *window, milliseconds{250});
    EXPECT_EQ(port.writes, (std::vector<std::string>{"@", "@", "@"}));
    EXPECT_EQ(clock.Waits(), (std::vector<milliseconds>{milliseconds{1200}, milliseconds{500},
                                                        milliseconds{500}, milliseconds{250}}));
}

TEST(VirtualClockTest, RecordsEveryWaitAndAdvancesWithoutRecording) {
    VirtualClock clock;
    clock.Sleep(milliseconds{500});
    clock.Advance(milliseconds{7});
    clock.Sleep(milliseconds{250});
    EXPECT_EQ(clock.Now(), milliseconds{757});
    EXPECT_EQ(clock.TotalWaited(), milliseconds{750});
    EXPECT_EQ(clock.Waits().size(), 2u);
}

// One short real wait: the real clock must neither return early nor spin while it waits.
TEST(RealClockTest, SleepsTheWholeWaitWithoutSpinning) {
    RealClock clock;
    const std::clock_t cpuBefore = std::clock();
    const milliseconds before = clock.Now();
    clock.Sleep(milliseconds{200});
    const milliseconds slept = clock.Now() - before;
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    EXPECT_GE(slept, milliseconds{200});
    EXPECT_LT(slept, milliseconds{300});
    EXPECT_LT(cpuMs, 20.0);
}

}  // namespace
}  // namespace telvar
