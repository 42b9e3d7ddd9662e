#include "link/port_failure_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "serial/network_address.h"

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

class PortFailureTextTest : public testing::TestWithParam<MessageCase> {};

TEST_P(PortFailureTextTest, FormatsAndCuts) {
    const MessageCase& c = GetParam();
    const COXSerialCommException failure(c.cause, c.portName, c.detail);
    EXPECT_EQ(PortFailureText(failure, c.capacity), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, PortFailureTextTest,
    testing::Values(
        MessageCase{"NoError", 0, "COM1", "", 256, "No Error"},
        // A write that timed out has no cause; its message names what held it instead.
        MessageCase{"HeldWriteSaysWhatHeldIt", 0, "COM1",
                    "The modem held the line off (XOFF) for 5 s.", 256,
                    "COM1:\nThe modem held the line off (XOFF) for 5 s."},
        MessageCase{"ServerHeldWriteSaysWhatHeldIt", 0, "COM1",
                    "The device server 10.1.2.3:4001 suspended sending (RFC 2217 flow control) "
                    "and did not resume within 1 s.",
                    256,
                    "COM1:\nThe device server 10.1.2.3:4001 suspended sending (RFC 2217 flow "
                    "control) and did not resume within 1 s."},
        MessageCase{"CannotOpen", 1, "COM3", "", 256, kCannotOpenCom3},
        MessageCase{"DetailIsASecondLine", 1, "COM3", "Another program is using /dev/ttyS2.", 256,
                    kCannotOpenCom3 + "\nAnother program is using /dev/ttyS2."},
        MessageCase{"EmptyNameIsUnknownName", 2, "", "", 256, "Unknown Name:\nBreak Detect !"},
        MessageCase{"Parity", 8, "COM9", "", 256, "COM9:\nParity Error !"},
        MessageCase{"IoError", 13, "COM2", "", 256, "COM2:\nI/O Error !"},
        MessageCase{"HangUpSaysWhatClosed", 13, "COM1",
                    "The device server 10.1.2.3:4001 closed the connection.", 256,
                    "COM1:\nI/O Error !\nThe device server 10.1.2.3:4001 closed the connection."},
        MessageCase{"StrayCauseReadsAsUnknown", 99, "COM1", "", 256, "COM1:\nUnknown Error !"},
        MessageCase{"CutToCapacityLessOne", 8, "COM2", "", 6, "COM2:"},
        MessageCase{"CutInsideTheDetail", 13, "COM2", "abcdef", 23, "COM2:\nI/O Error !\nabcd"},
        MessageCase{"CapacityOneHoldsOnlyTheZero", 13, "COM1", "", 1, ""},
        MessageCase{"CapacityZero", 13, "COM1", "", 0, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A port named by its server's address: the message fits the 256 characters of its box even with
// a long host name and the server's own words in the detail.
TEST(PortFailureTextTest, LongServerNameAndItsWordsFitTheBox) {
    const NetworkAddress server{NetworkProtocol::kRfc2217, "cabinet-7.pumping-station.example.org",
                                4001};
    const COXSerialCommException failure(
        kCauseCannotOpen, server.Name(),
        "The device server is in use by another client (\"Port already in use, try ag...\").",
        PortFailureKind::kBusyServer);
    const std::string shown = PortFailureText(failure, 256);
    EXPECT_TRUE(shown.starts_with(server.Name() + ":\n")) << shown;
    EXPECT_TRUE(shown.ends_with(failure.detail)) << shown;
}

TEST(EscapedFailureTextTest, PortFailureIsItsWholeMessage) {
    const COXSerialCommException failure(kCauseFrame, "COM4", "more");
    EXPECT_EQ(EscapedFailureText(failure), "COM4:\nFrame Error !\nmore");
}

TEST(EscapedFailureTextTest, OtherFailureSaysWhatItIs) {
    EXPECT_EQ(EscapedFailureText(std::runtime_error("out of memory")), "out of memory");
}

}  // namespace
}  // namespace telvar
