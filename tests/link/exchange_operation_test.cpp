#include <gtest/gtest.h>

#include <string>

#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/scripted_port.h"
#include "link/modem_operation.h"
#include "link/virtual_clock.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::EventLog;
using testing::IndexOf;

class ModemOperationTest : public ::testing::Test {
protected:
    COXSerialCommConfig Com(int index) {
        COXSerialCommConfig settings;
        settings.portIndex = static_cast<std::uint8_t>(index);
        return settings;
    }

    EventLog log;
    testing::ScriptedPort port{log};
    VirtualClock clock;
    testing::RecordingProgressFactory progress{log};
    testing::RecordingMessages messages{log};
    ModemSeams seams{port.Factory(), clock, progress, messages};
};

TEST_F(ModemOperationTest, FailedOpenShowsThePortsMessageAndNoWindow) {
    port.failOpen = true;
    {
        ModemOperation operation(seams);
        EXPECT_FALSE(operation.Open(Com(2)));
    }
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{
                  "COM3:\nThe selected COM port is either not supported\nor is being used by "
                  "another application.\nPlease select another port."}));
    EXPECT_EQ(IndexOf(log, "show"), -1);
}

TEST_F(ModemOperationTest, OpenClearsTheErrorFlag) {
    ModemOperation operation(seams);
    operation.Failure().cause = kModemErrorFlag;
    ASSERT_TRUE(operation.Open(Com(0)));
    EXPECT_FALSE(operation.ErrorFlagSet());
}

TEST_F(ModemOperationTest, FinishRemovesTheWindowAndClosesThePortBeforeTheMessage) {
    ModemOperation operation(seams);
    ASSERT_TRUE(operation.Open(Com(0)));
    operation.ShowProgress();
    operation.Finish("done");
    EXPECT_LT(IndexOf(log, "destroy"), IndexOf(log, "message done"));
    EXPECT_LT(IndexOf(log, "close"), IndexOf(log, "message done"));
    EXPECT_EQ(progress.OpenWindows(), 0);
}

TEST_F(ModemOperationTest, WriteFailureLaterInTheExchangeEndsTheRunWithItsMessage) {
    port.failWriteNumber = 1;
    port.failWriteCause = kCauseTxFull;
    bool reachedEnd = false;
    bool completed = true;
    {
        ModemOperation operation(seams);
        ASSERT_TRUE(operation.Open(Com(4)));
        operation.ShowProgress();
        completed = RunExchange(operation, [&] {
            operation.SendAndStep("+++", milliseconds{1200});
            operation.SendAndStep("@", milliseconds{500});
            reachedEnd = true;
        });
        EXPECT_FALSE(port.IsOpen());
    }
    EXPECT_FALSE(completed);
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"COM5:\nTx Buffer Full !"}));
    EXPECT_LT(IndexOf(log, "destroy"), IndexOf(log, "message COM5:\nTx Buffer Full !"));
    EXPECT_LT(IndexOf(log, "close"), IndexOf(log, "message COM5:\nTx Buffer Full !"));
    // The failed write took no wait.
    EXPECT_EQ(clock.Waits(), (std::vector<milliseconds>{milliseconds{1200}}));
}

TEST_F(ModemOperationTest, EndingWithoutFinishStillReleasesPortAndWindow) {
    {
        ModemOperation operation(seams);
        ASSERT_TRUE(operation.Open(Com(0)));
        operation.ShowProgress();
    }
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(progress.OpenWindows(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ModemOperationTest, ReopenKeepsTheErrorFlagAndTakesTheNewSettings) {
    ModemOperation operation(seams);
    ASSERT_TRUE(operation.Open(Com(1)));
    operation.SetErrorFlag();
    COXSerialCommConfig faster = Com(1);
    faster.baudRate = 19200;
    ASSERT_TRUE(operation.Reopen(faster));
    EXPECT_TRUE(operation.ErrorFlagSet());
    EXPECT_EQ(port.opens.back().baudRate, 19200u);
    EXPECT_EQ(operation.DelayFactor(), 1u);
}

TEST_F(ModemOperationTest, FailedReopenShowsTheMessageAndAbandons) {
    ModemOperation operation(seams);
    ASSERT_TRUE(operation.Open(Com(1)));
    operation.ShowProgress();
    port.failOpen = true;
    EXPECT_FALSE(operation.Reopen(Com(1)));
    EXPECT_EQ(progress.OpenWindows(), 0);
    EXPECT_FALSE(port.IsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].starts_with("COM2:\nThe selected COM port"));
}

}  // namespace
}  // namespace telvar
