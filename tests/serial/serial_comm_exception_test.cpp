#include "serial/serial_comm_exception.h"

#include <gtest/gtest.h>

#include <string>

#include "serial/serial_comm_config.h"

namespace telvar {
namespace {

TEST(HeldWriteTextTest, NamesWhatHeldTheLineByItsFlowControl) {
    using std::chrono::milliseconds;
    EXPECT_EQ(HeldWriteText(kFlowXonXoff, milliseconds{5006}),
              "The modem held the line off (XOFF) for 6 s.");
    EXPECT_EQ(HeldWriteText(kFlowHardware, milliseconds{5000}),
              "The modem held the line off (clear to send low) for 5 s.");
    EXPECT_EQ(HeldWriteText(kFlowNone, milliseconds{5000}),
              "The line did not take the bytes within 5 s.");
}

TEST(SerialCommExceptionTest, WhatGivesTheFailureAsData) {
    EXPECT_STREQ(COXSerialCommException(kCauseFrame, "COM4", "more").what(),
                 "COM4: port failure, cause 7: more");
    EXPECT_STREQ(COXSerialCommException(kCauseIoError, "").what(), "port: port failure, cause 13");
}

TEST(SerialCommExceptionTest, HelpContextFollowsTheCause) {
    EXPECT_EQ(COXSerialCommException(kCauseOverrun, "COM1").HelpContext(), 23219);
}

}  // namespace
}  // namespace telvar
