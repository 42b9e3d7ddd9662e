#include "serial/termios_open_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace telvar {
namespace {

struct DetailCase {
    const char* label;
    int errnoValue;
    const char* expected;
    PortFailureKind kind;
    const char* portName = "COM3";
};

void PrintTo(const DetailCase& c, std::ostream* os) {
    *os << c.label;
}

class OpenFailureDetailTest : public testing::TestWithParam<DetailCase> {};

TEST_P(OpenFailureDetailTest, TellsTheUserWhatToDo) {
    EXPECT_EQ(OpenFailureDetail(GetParam().portName, "/dev/ttyUSB1", GetParam().errnoValue, "uucp"),
              GetParam().expected);
    EXPECT_EQ(OpenFailureKind(GetParam().errnoValue), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, OpenFailureDetailTest,
    testing::Values(
        DetailCase{"PermissionNamesTheGroup", EACCES,
                   "You have no permission to use /dev/ttyUSB1: add your user to the group "
                   "\"uucp\" that owns it, then log in again.",
                   PortFailureKind::kNoPermission},
        DetailCase{"NoSuchFileNamesThePath", ENOENT, "COM3 is /dev/ttyUSB1, which does not exist.",
                   PortFailureKind::kNotFound},
        DetailCase{"NoHardwareBehindTheNode", ENXIO, "COM3 is /dev/ttyUSB1, which does not exist.",
                   PortFailureKind::kNotFound},
        DetailCase{"PortNamedByItsDeviceIsNotNamedTwice", ENOENT, "/dev/ttyUSB1 does not exist.",
                   PortFailureKind::kNotFound, "/dev/ttyUSB1"},
        DetailCase{"Busy", EBUSY, "Another program is using /dev/ttyUSB1.",
                   PortFailureKind::kBusyLocal},
        DetailCase{"OtherErrorsGiveTheSystemsReason", EIO,
                   "Cannot open /dev/ttyUSB1: Input/output error.", PortFailureKind::kOther}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OwningGroupTest, FallsBackToDialoutForAMissingDevice) {
    EXPECT_EQ(OwningGroup("/dev/no-such-serial-device"), "dialout");
}

}  // namespace
}  // namespace telvar
