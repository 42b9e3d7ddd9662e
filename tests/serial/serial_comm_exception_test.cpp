#include "serial/serial_comm_exception.h"

#include <gtest/gtest.h>

#include <string>

#include "serial/serial_comm_config.h"

namespace telvar {
namespace {

struct MessageCase {
    const char* label;
    std::int32_t cause;
    std::string portName;
    std::string detail;
    std::size_t capacity;
    std::string expected;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.label;
}

const std::string kCannotOpenCom3 =
    "COM3:\nThe selected COM port is either not supported\nor is being used by another "
    "application.\nPlease select another port.";

class MessageTextTest : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageTextTest, FormatsAndCuts) {
    const MessageCase& c = GetParam();
    const COXSerialCommException failure(c.cause, c.portName, c.detail);
    EXPECT_EQ(failure.GetMessageText(c.capacity), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, MessageTextTest,
    testing::Values(
        MessageCase{"NoError", 0, "COM1", "", 256, "No Error"},
        // A write that timed out has no cause; its message names what held it instead.
        MessageCase{"HeldWriteSaysWhatHeldIt", 0, "COM1",
                    "The modem held the line off (XOFF) for 5 s.", 256,
                    "COM1:\nThe modem held the line off (XOFF) for 5 s."},
        MessageCase{"CannotOpen", 1, "COM3", "", 256, kCannotOpenCom3},
        MessageCase{"DetailIsASecondLine", 1, "COM3", "Another program is using /dev/ttyS2.", 256,
                    kCannotOpenCom3 + "\nAnother program is using /dev/ttyS2."},
        MessageCase{"EmptyNameIsUnknownName", 2, "", "", 256, "Unknown Name:\nBreak Detect !"},
        MessageCase{"Parity", 8, "COM9", "", 256, "COM9:\nParity Error !"},
        MessageCase{"IoError", 13, "COM2", "", 256, "COM2:\nI/O Error !"},
        MessageCase{"StrayCauseReadsAsUnknown", 99, "COM1", "", 256, "COM1:\nUnknown Error !"},
        MessageCase{"CutToCapacityLessOne", 8, "COM2", "", 6, "COM2:"},
        MessageCase{"CutInsideTheDetail", 13, "COM2", "abcdef", 23, "COM2:\nI/O Error !\nabcd"},
        MessageCase{"CapacityOneHoldsOnlyTheZero", 13, "COM1", "", 1, ""},
        MessageCase{"CapacityZero", 13, "COM1", "", 0, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HeldWriteTextTest, NamesWhatHeldTheLineByItsFlowControl) {
    using std::chrono::milliseconds;
    EXPECT_EQ(HeldWriteText(kFlowXonXoff, milliseconds{5006}),
              "The modem held the line off (XOFF) for 6 s.");
    EXPECT_EQ(HeldWriteText(kFlowHardware, milliseconds{5000}),
              "The modem held the line off (clear to send low) for 5 s.");
    EXPECT_EQ(HeldWriteText(kFlowNone, milliseconds{5000}),
              "The line did not take the bytes within 5 s.");
}

TEST(SerialCommExceptionTest, WhatIsTheWholeMessage) {
    const COXSerialCommException failure(kCauseFrame, "COM4", "more");
    EXPECT_STREQ(failure.what(), "COM4:\nFrame Error !\nmore");
}

TEST(SerialCommExceptionTest, HelpContextFollowsTheCause) {
    EXPECT_EQ(COXSerialCommException(kCauseOverrun, "COM1").HelpContext(), 23219);
}

}  // namespace
}  // namespace telvar
