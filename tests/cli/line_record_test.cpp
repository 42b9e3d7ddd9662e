#include "line_record.h"

#include <gtest/gtest.h>

#include "fakes/event_log.h"
#include "fakes/scripted_port.h"

namespace telvar::cli {
namespace {

// Only an open that the run could not get past stands as why it failed: a failed open that a
// later one got past says nothing of the run, and the port's own failure object is filled as
// without the record.
TEST(LineRecordTest, KeepsTheFailureOfTheLastOpenOnly) {
    testing::EventLog events;
    testing::ScriptedPort scripted(events);
    LineRecord record;
    const auto port = RecordLine(scripted.Factory(), record)();
    COXSerialCommConfig settings;

    scripted.failOpen = true;
    COXSerialCommException failure;
    EXPECT_FALSE(port->Open(settings, &failure));
    ASSERT_TRUE(record.openFailure);
    EXPECT_EQ(record.openFailure->cause, kCauseCannotOpen);
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(CurableCause(record), std::nullopt);

    scripted.failOpen = false;
    EXPECT_TRUE(port->Open(settings, nullptr));
    EXPECT_FALSE(record.openFailure);
    // Nothing was read since: no answer, which another try may cure.
    EXPECT_EQ(CurableCause(record), "no answer");
}

}  // namespace
}  // namespace telvar::cli
