#include "provisioning/port_failure_hint.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fleet_verb_fixture.h"

namespace telvar::cli {
namespace {

FailedPort DeviceNamed(const std::string& device) {
    return {device, PortName{std::nullopt, device}, device};
}

FailedPort ComNamed(int index, std::optional<std::string> device) {
    return {"COM" + std::to_string(index + 1), PortName{index, {}}, std::move(device)};
}

FailedPort ServerNamed(const std::string& name) {
    FailedPort port{name, {}};
    port.option.network = ParsePortName(name).name->network;
    return port;
}

struct HintCase {
    std::string name;
    PortFailureKind kind;
    FailedPort port;
    std::string hint;
};

class OpenFailureHintTest : public testing::TestWithParam<HintCase> {};

// The hint follows the kind of failure and of port alone: the message of the failure, which
// only the closing message shows, is the same "cannot open" text for all of them.
TEST_P(OpenFailureHintTest, LeadsWithTheCauseThenTheNextStep) {
    const HintCase& c = GetParam();
    const COXSerialCommException failure(kCauseCannotOpen, c.port.name, "whatever it says", c.kind);
    EXPECT_EQ(OpenFailureHint(failure, c.port), "telvar-cli: " + c.hint + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OpenFailureHintTest,
    testing::Values(
        HintCase{"MissingDevice", PortFailureKind::kNotFound, DeviceNamed("/dev/ttyUSB9"),
                 "/dev/ttyUSB9 does not exist; telvar-cli ports lists this machine's serial "
                 "ports"},
        HintCase{"MissingDeviceOfACom", PortFailureKind::kNotFound, ComNamed(2, "/dev/ttyUSB0"),
                 "COM3 (/dev/ttyUSB0) does not exist; telvar-cli ports lists this machine's "
                 "serial ports"},
        HintCase{"ComWithNoDevice", PortFailureKind::kNotFound, ComNamed(4, std::nullopt),
                 "no serial device is assigned to COM5; telvar-cli ports lists this machine's "
                 "serial ports and the COM names they have"},
        HintCase{"Busy", PortFailureKind::kBusyLocal, DeviceNamed("/dev/ttyS0"),
                 "/dev/ttyS0 is in use by another program (a terminal, ModemManager); close it "
                 "and try again (fuser -v /dev/ttyS0 shows which)"},
        HintCase{"BusyCom", PortFailureKind::kBusyLocal, ComNamed(0, "/dev/ttyS0"),
                 "COM1 (/dev/ttyS0) is in use by another program (a terminal, ModemManager); "
                 "close it and try again (fuser -v /dev/ttyS0 shows which)"},
        // A device that cannot be looked at is owned, as on Debian, by dialout.
        HintCase{"NoPermission", PortFailureKind::kNoPermission,
                 DeviceNamed("/nonexistent/ttyUSB0"),
                 "you may not use /nonexistent/ttyUSB0; add yourself to the group dialout (sudo "
                 "usermod -aG dialout $USER), then log in again"},
        HintCase{"BadSetting", PortFailureKind::kBadSetting, DeviceNamed("/dev/ttyUSB0"),
                 "/dev/ttyUSB0 does not take the line settings asked for; check the COM "
                 "settings of the configuration file"},
        HintCase{"NotASerialDevice", PortFailureKind::kOther, DeviceNamed("/dev/null"),
                 "/dev/null cannot be used as a serial port; telvar-cli ports lists this "
                 "machine's serial ports"},
        HintCase{"ServerRefused", PortFailureKind::kRefused, ServerNamed("tcp://127.0.0.1:4001"),
                 "the device server tcp://127.0.0.1:4001 refused the connection; check the TCP "
                 "port and that the server has that port enabled"},
        HintCase{"ServerSilent", PortFailureKind::kNoAnswer,
                 ServerNamed("rfc2217://127.0.0.1:4001"),
                 "the device server rfc2217://127.0.0.1:4001 did not answer; check that it is "
                 "powered and reachable from this machine (ping its host)"},
        HintCase{"ServerBusy", PortFailureKind::kBusyServer, ServerNamed("tcp://127.0.0.1:4001"),
                 "the device server tcp://127.0.0.1:4001 is serving another client; end that "
                 "session, or try again later (--retries N)"},
        HintCase{"ServerUnknown", PortFailureKind::kNotFound,
                 ServerNamed("tcp://plc7.example:4001"),
                 "the device server tcp://plc7.example:4001 cannot be found; check its host name "
                 "or address"},
        HintCase{"ServerRefusedASetting", PortFailureKind::kBadSetting,
                 ServerNamed("rfc2217://127.0.0.1:4001"),
                 "the device server rfc2217://127.0.0.1:4001 does not take the line settings or "
                 "the protocol asked for; check its port's mode (raw TCP or RFC 2217)"},
        HintCase{"ComOnAServer", PortFailureKind::kRefused,
                 FailedPort{"COM5", PortName{4, {}}, "10.1.2.3:4001", true},
                 "the device server COM5 (10.1.2.3:4001) refused the connection; check the TCP "
                 "port and that the server has that port enabled"},
        HintCase{"ServerHungUp", PortFailureKind::kHangUp, ServerNamed("tcp://127.0.0.1:4001"),
                 "the device server tcp://127.0.0.1:4001 closed the connection; check its port's "
                 "settings and try again"}),
    [](const auto& info) { return info.param.name; });

// A failure on an open line is said by its closing message alone.
TEST(OpenFailureHintTest, SaysNothingOfAFailureAfterTheOpen) {
    const COXSerialCommException failure(kCauseIoError, "COM1");
    EXPECT_EQ(OpenFailureHint(failure, ComNamed(0, "/dev/ttyS0")), std::nullopt);
}

// On a console, where both streams meet, the hint stands right before the closing message, which
// keeps its own text.
TEST_F(FleetVerbTest, HintPrecedesTheClosingMessageOfAFailedOpen) {
    std::ostringstream both;
    const std::vector<std::string> args = {"--port", "/nonexistent/ttyUSB9"};
    EXPECT_EQ(RunVerify(args, {both, both}), kExitFailed);
    EXPECT_NE(both.str().find("telvar-cli: /nonexistent/ttyUSB9 does not exist; telvar-cli ports "
                              "lists this machine's serial ports.\n/nonexistent/ttyUSB9:\nThe "
                              "selected COM port is either not supported\nor is being used by "
                              "another application.\nPlease select another port.\n"
                              "/nonexistent/ttyUSB9 does not exist.\n"),
              std::string::npos)
        << both.str();
}

// A COM name that the map gives a device server is told of as a device server. Nothing listens
// on port 1 of the loopback address, which refuses at once.
TEST_F(FleetVerbTest, ComNameOfADeviceServerIsHintedAsOne) {
    std::ofstream(dir_ / "dunmere.ini") << "[Serial Ports]\r\nCOM5=tcp://127.0.0.1:1\r\n";
    const VerbRun run = Run(RunVerify, {"--port", "COM5"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err,
              "telvar-cli: the device server COM5 (127.0.0.1:1) refused the connection; check "
              "the TCP port and that the server has that port enabled.\n");
}

// A file that is no serial device names its cause by what open found, the same on every try.
TEST_F(FleetVerbTest, FileThatIsNoSerialDeviceIsSaidSo) {
    std::ofstream(dir_ / "plain") << "text";
    const VerbRun run = Run(RunVerify, {"--port", (dir_ / "plain").string()});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "telvar-cli: " + (dir_ / "plain").string() +
                           " cannot be used as a serial port; telvar-cli ports lists this "
                           "machine's serial ports.\n");
}

}  // namespace
}  // namespace telvar::cli
