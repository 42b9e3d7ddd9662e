#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/event_log.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/scripted_port.h"
#include "link/modem_operation.h"
#include "link/virtual_clock.h"
#include "provisioning/port_tries.h"

namespace telvar::cli {
namespace {

// An operation on a scripted port that records what it met, taken as a failed run's record.
class RetryCauseTest : public ::testing::Test {
protected:
    testing::EventLog events;
    testing::ScriptedPort scripted{events};
    VirtualClock clock;
    testing::RecordingProgressFactory progress{events};
    testing::RecordingMessages messages{events};
    ModemSeams seams{scripted.Factory(), clock, progress, messages};
};

// Only an open that the run could not get past stands as why it failed: a failed open that a
// later one got past says nothing of the run, and the port's own failure object is filled as
// without the record.
TEST_F(RetryCauseTest, KeepsTheFailureOfTheLastOpenOnly) {
    ModemOperation operation(seams);
    COXSerialCommConfig settings;

    scripted.failOpen = true;
    EXPECT_FALSE(operation.Open(settings));
    ASSERT_TRUE(operation.Record().openFailure);
    EXPECT_EQ(operation.Record().openFailure->cause, kCauseCannotOpen);
    EXPECT_EQ(operation.Failure().cause, kCauseCannotOpen);
    EXPECT_EQ(RetryCause(operation.Ended(false)), std::nullopt);

    scripted.failOpen = false;
    EXPECT_TRUE(operation.Open(settings));
    EXPECT_FALSE(operation.Record().openFailure);
    // Nothing was read since: no answer, which another try may cure.
    EXPECT_EQ(RetryCause(operation.Ended(false)), "no answer");
}

struct LineCase {
    std::string name;
    std::string received;
    std::optional<std::int32_t> readFailure;  // what every read throws, and the run goes past
    std::optional<int> hangUpAfterWrites;     // the device goes; the exchange ends
    std::optional<std::string> cause;
    std::optional<int> failWriteNumber = {};  // that write fails with an I/O error
};

// The gravest failure the run met, whether it went past it or it ended the run, says why; a modem
// that answered without a failure answers the same way again.
TEST_F(RetryCauseTest, NamesTheGravestFailureTheRunMet) {
    const LineCase cases[] = {
        {"Answered", "OK\r\n", {}, {}, std::nullopt},
        {"NothingCame", "", {}, {}, "no answer"},
        {"ParityErrorPassed", "OK\r\n", kCauseParity, {}, "errors on the line"},
        {"HungUp", "OK\r\n", {}, 1, "the line dropped"},
        {"LastWriteFailed", "OK\r\n", {}, {}, "the line dropped", 1},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.bytesWaitingThrows = c.readFailure.has_value();
        scripted.bytesWaitingCause = c.readFailure.value_or(kCauseIoError);
        scripted.hangUpAfterWrites = c.hangUpAfterWrites;
        scripted.failWriteNumber = c.failWriteNumber;
        scripted.failWriteCause = kCauseIoError;
        scripted.writes.clear();
        ModemOperation operation(seams);
        ASSERT_TRUE(operation.Open({}));
        scripted.received = c.received;
        RunExchange(operation, [&] {
            operation.Write("AT\r\n");
            operation.ReadReply();
            operation.Write("ATZ\r\n");
        });
        EXPECT_EQ(RetryCause(operation.Ended(false)), c.cause);
    }
}

}  // namespace
}  // namespace telvar::cli
