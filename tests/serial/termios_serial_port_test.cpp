// The termios port over real pseudo-terminals. A pty keeps 8 data bits without parity and has
// no modem lines, so these cases cover opening, exclusive use, time-outs, XON/XOFF, purges
// and hang-ups; the line-error decoding has its own tables.
#include "serial/termios_serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "serial/termios_custom_baud.h"

namespace telvar {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Time-outs short enough for a test; the port's rules are the same at any length.
constexpr std::uint32_t kShortTimeoutMs = 60;
// Scheduling on a loaded machine may add this much to any wait.
constexpr auto kSlack = 250ms;

COXSerialCommConfig ShortTimeouts(std::int32_t flow = kFlowNone) {
    COXSerialCommConfig settings;
    settings.readTimeoutMs = kShortTimeoutMs;
    settings.writeTimeoutMs = kShortTimeoutMs;
    settings.flowControl = flow;
    return settings;
}

class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            slave_ = ptsname(master_);
        }
    }
    ~PseudoTerminal() { CloseMaster(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Ok() const { return master_ >= 0 && !slave_.empty(); }
    const std::string& SlavePath() const { return slave_; }

    void Send(const std::string& bytes) const {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the port has sent so far, without waiting for more.
    std::string Received(std::chrono::milliseconds wait = 0ms) const {
        std::string bytes;
        pollfd ready{master_, POLLIN, 0};
        while (poll(&ready, 1, static_cast<int>(wait.count())) > 0 &&
               (ready.revents & POLLIN) != 0) {
            char chunk[256];
            const ssize_t got = read(master_, chunk, sizeof chunk);
            if (got <= 0) {
                break;
            }
            bytes.append(chunk, static_cast<std::size_t>(got));
            wait = 0ms;
        }
        return bytes;
    }
    void CloseMaster() {
        if (master_ >= 0) {
            close(master_);
            master_ = -1;
        }
    }

private:
    int master_ = -1;
    std::string slave_;
};

class TermiosPortTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty_.Ok());
        std::string pattern = testing::TempDir() + "port-locks-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        lockDir_ = pattern;
        port_ = MakePort();
    }
    void TearDown() override { std::filesystem::remove_all(lockDir_); }

    // COM1 is the pty; every other COM number names no device.
    PortResolver Resolver() const {
        return [path = pty_.SlavePath()](int index) -> std::optional<std::filesystem::path> {
            return index == 0 ? std::optional<std::filesystem::path>(path) : std::nullopt;
        };
    }
    std::unique_ptr<TermiosSerialPort> MakePort() const {
        return std::make_unique<TermiosSerialPort>(Resolver(),
                                                   std::vector<std::filesystem::path>{lockDir_});
    }
    void OpenPort(const COXSerialCommConfig& settings = ShortTimeouts()) {
        COXSerialCommException failure;
        ASSERT_TRUE(port_->Open(settings, &failure)) << failure.what();
    }
    // Lets bytes the master sent reach the port's side before a purge is tried on them.
    void WaitUntilReadable() const {
        pollfd ready{port_->NativeHandle(), POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 2000), 1);
    }

    PseudoTerminal pty_;
    std::filesystem::path lockDir_;
    std::unique_ptr<TermiosSerialPort> port_;
};

TEST_F(TermiosPortTest, OpenResetsTheFailureAndNamesThePort) {
    COXSerialCommException failure(kCauseIoError, "COM7", "old");
    ASSERT_TRUE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.cause, kCauseNone);
    EXPECT_EQ(failure.portName, "COM1");
    EXPECT_EQ(failure.detail, "");
    EXPECT_TRUE(port_->IsOpen());
}

TEST_F(TermiosPortTest, OpenWithoutFailureObject) {
    EXPECT_TRUE(port_->Open(ShortTimeouts(), nullptr));
    COXSerialCommConfig elsewhere = ShortTimeouts();
    elsewhere.portIndex = 4;
    EXPECT_FALSE(port_->Open(elsewhere, nullptr));
}

TEST_F(TermiosPortTest, OpeningAnOpenPortReopensIt) {
    OpenPort();
    OpenPort();
    pty_.Send("x");
    char byte = 0;
    EXPECT_EQ(port_->Read(&byte, 1), 1u);
}

class TermiosRateTest : public TermiosPortTest,
                        public testing::WithParamInterface<std::uint32_t> {};

TEST_P(TermiosRateTest, DriverReportsTheRate) {
    COXSerialCommConfig settings = ShortTimeouts();
    settings.baudRate = GetParam();
    OpenPort(settings);
    EXPECT_EQ(ReadTermios2Baud(port_->NativeHandle()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rates, TermiosRateTest,
                         testing::Values(300, 1200, 2400, 4800, 9600, 14400, 19200, 28800, 33600,
                                         38400, 57600, 115200));

struct OpenFailureCase {
    const char* label;
    std::uint8_t portIndex;
    std::uint32_t baudRate;
    std::string device;  // COM1's device when not empty
    std::string portName;
    std::string detail;
    PortFailureKind kind;
};

void PrintTo(const OpenFailureCase& c, std::ostream* os) {
    *os << c.label;
}

class TermiosOpenFailureTest : public TermiosPortTest,
                               public testing::WithParamInterface<OpenFailureCase> {};

TEST_P(TermiosOpenFailureTest, FailsWithCauseOneAndSaysWhy) {
    const OpenFailureCase& c = GetParam();
    TermiosSerialPort port(
        [this, &c](int index) -> std::optional<std::filesystem::path> {
            if (index != 0) {
                return std::nullopt;
            }
            return c.device.empty() ? pty_.SlavePath() : c.device;
        },
        {lockDir_});
    COXSerialCommConfig settings = ShortTimeouts();
    settings.portIndex = c.portIndex;
    settings.baudRate = c.baudRate;
    COXSerialCommException failure;
    EXPECT_FALSE(port.Open(settings, &failure));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.portName, c.portName);
    EXPECT_EQ(failure.detail, c.detail);
    EXPECT_EQ(failure.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, TermiosOpenFailureTest,
    testing::Values(
        OpenFailureCase{"NoDeviceForThePort", 3, 9600, "", "COM4",
                        "No serial device is assigned to COM4.", PortFailureKind::kNotFound},
        OpenFailureCase{"IndexBeyondNine", 9, 9600, "", "COM10",
                        "No serial device is assigned to COM10.", PortFailureKind::kNotFound},
        OpenFailureCase{"DeviceSettingThatIsNoIndex", kNoPortIndex, 9600, "", "Device",
                        "The Device setting names no COM port: it is 0 for COM1 ... 8 for COM9.",
                        PortFailureKind::kBadSetting},
        OpenFailureCase{"NoSuchDevice", 0, 9600, "/dev/ttyNoSuchDevice7", "COM1",
                        "COM1 is /dev/ttyNoSuchDevice7, which does not exist.",
                        PortFailureKind::kNotFound},
        OpenFailureCase{"NotATerminal", 0, 9600, "/dev/null", "COM1",
                        "/dev/null is not a serial device.", PortFailureKind::kOther},
        OpenFailureCase{"UnsupportedRate", 0, 12345, "", "COM1",
                        "The rate of 12345 bit/s is not supported.", PortFailureKind::kBadSetting}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TermiosPortTest, PortNamedByItsDeviceNamesOnlyTheDevice) {
    const std::string device = "/dev/ttyNoSuchDevice7";
    TermiosSerialPort port([device](int) { return std::filesystem::path(device); }, {lockDir_});
    port.NameFailuresBy(device);
    COXSerialCommException failure;
    EXPECT_FALSE(port.Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.portName, device);
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.detail, device + " does not exist.");
}

TEST_F(TermiosPortTest, PermissionDeniedNamesTheRemedy) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root opens any device";
    }
    ASSERT_EQ(chmod(pty_.SlavePath().c_str(), 0), 0);
    COXSerialCommException failure;
    EXPECT_FALSE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_NE(failure.detail.find("no permission to use " + pty_.SlavePath()), std::string::npos)
        << failure.detail;
    EXPECT_NE(failure.detail.find("add your user to the group"), std::string::npos);
}

TEST_F(TermiosPortTest, SecondOpenOfTheSameDeviceFails) {
    OpenPort();
    auto second = MakePort();
    COXSerialCommException failure;
    EXPECT_FALSE(second->Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.detail, "Another program is using " + pty_.SlavePath() + ".");
    EXPECT_EQ(failure.kind, PortFailureKind::kBusyLocal);
    port_->Close();
    EXPECT_TRUE(second->Open(ShortTimeouts(), &failure));
}

TEST_F(TermiosPortTest, DeviceLockedByAnotherProgramFails) {
    const int other = open(pty_.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    COXSerialCommException failure;
    EXPECT_FALSE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.kind, PortFailureKind::kBusyLocal);
    close(other);
    EXPECT_TRUE(port_->Open(ShortTimeouts(), &failure));
}

TEST_F(TermiosPortTest, LiveUucpLockHoldsTheDevice) {
    const auto lockFile =
        lockDir_ / ("LCK.." + std::filesystem::path(pty_.SlavePath()).filename().string());
    std::ofstream(lockFile) << "      " << getppid() << "\n";
    COXSerialCommException failure;
    EXPECT_FALSE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.kind, PortFailureKind::kBusyLocal);
    // The file is left as it was: this program never writes or removes lock files.
    EXPECT_TRUE(std::filesystem::exists(lockFile));
}

TEST_F(TermiosPortTest, FifoInPlaceOfTheLockIsReportedNotWaitedOn) {
    const auto lockFile =
        lockDir_ / ("LCK.." + std::filesystem::path(pty_.SlavePath()).filename().string());
    ASSERT_EQ(mkfifo(lockFile.c_str(), 0666), 0);
    COXSerialCommException failure;
    EXPECT_FALSE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.kind, PortFailureKind::kOther);
    EXPECT_EQ(failure.detail, lockFile.string() +
                                  " is not a lock file: whether another program uses " +
                                  pty_.SlavePath() + " cannot be told.");
}

// The same pseudo-terminal as the program's session terminal: a modem's commands there would
// reach the user's screen, and the line settings would leave the terminal raw.
TEST_F(TermiosPortTest, SessionTerminalIsRefusedUntouched) {
    struct stat device {};
    ASSERT_EQ(stat(pty_.SlavePath().c_str(), &device), 0);
    ConsoleSources sessionIsThePty{lockDir_, [&] { return std::optional<dev_t>(device.st_rdev); },
                                   [](const std::filesystem::path& path) -> std::optional<dev_t> {
                                       struct stat status {};
                                       return stat(path.c_str(), &status) == 0
                                                  ? std::optional<dev_t>(status.st_rdev)
                                                  : std::nullopt;
                                   }};
    TermiosSerialPort port(Resolver(), {lockDir_}, sessionIsThePty);
    COXSerialCommException failure;
    EXPECT_FALSE(port.Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.kind, PortFailureKind::kOther);
    EXPECT_EQ(failure.detail, pty_.SlavePath() +
                                  " is this program's own terminal, not a modem's line: it is not "
                                  "opened.");
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(TermiosPortTest, WriteReachesTheOtherEnd) {
    OpenPort();
    port_->Write("ATI3\r\n", 6);
    EXPECT_EQ(pty_.Received(1000ms), "ATI3\r\n");
}

TEST_F(TermiosPortTest, ReadReturnsAsSoonAsTheCountHasArrived) {
    OpenPort();
    pty_.Send("OKSD");
    char reply[4] = {};
    const auto start = SteadyClock::now();
    ASSERT_EQ(port_->Read(reply, sizeof reply), 4u);
    EXPECT_EQ(std::string(reply, 4), "OKSD");
    EXPECT_LT(SteadyClock::now() - start, std::chrono::milliseconds(kShortTimeoutMs));
}

TEST_F(TermiosPortTest, ReadWithNothingComingWaitsTheTimeOutPlusOneMsPerByte) {
    OpenPort();
    char buffer[40];
    const auto start = SteadyClock::now();
    EXPECT_EQ(port_->Read(buffer, sizeof buffer), 0u);
    const auto elapsed = SteadyClock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(kShortTimeoutMs + sizeof buffer));
    EXPECT_LT(elapsed, std::chrono::milliseconds(kShortTimeoutMs + sizeof buffer) + kSlack);
}

TEST_F(TermiosPortTest, ReadEndsWhenTheLineFallsSilent) {
    COXSerialCommConfig settings = ShortTimeouts();
    settings.readTimeoutMs = 300;  // the whole read may take 300 + 1000 ms
    OpenPort(settings);
    pty_.Send("OK\r\n");
    char buffer[1000];
    const auto start = SteadyClock::now();
    EXPECT_EQ(port_->Read(buffer, sizeof buffer), 4u);
    const auto elapsed = SteadyClock::now() - start;
    EXPECT_GE(elapsed, 300ms);
    EXPECT_LT(elapsed, 300ms + kSlack);
}

TEST_F(TermiosPortTest, ReadEndsAtItsTotalTimeOutWhileBytesKeepComing) {
    OpenPort();  // 60 ms between bytes, 60 + 100 ms in all
    std::atomic<bool> stop = false;
    std::thread dribble([&] {
        while (!stop) {
            pty_.Send(".");
            std::this_thread::sleep_for(10ms);
        }
    });
    char buffer[100];
    const auto start = SteadyClock::now();
    const std::size_t got = port_->Read(buffer, sizeof buffer);
    const auto elapsed = SteadyClock::now() - start;
    stop = true;
    dribble.join();
    EXPECT_GT(got, 0u);
    EXPECT_LT(got, sizeof buffer);
    EXPECT_GE(elapsed, 160ms);
    EXPECT_LT(elapsed, 160ms + kSlack);
}

TEST_F(TermiosPortTest, DataByteFfIsCountedOnce) {
    OpenPort();
    pty_.Send(
        "A\xFF"
        "B");
    WaitUntilReadable();
    EXPECT_EQ(port_->BytesWaiting(), 3u);
    char buffer[3];
    ASSERT_EQ(port_->Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3),
              "A\xFF"
              "B");
}

TEST_F(TermiosPortTest, BytesWaitingCountsWithoutConsuming) {
    OpenPort();
    pty_.Send("OKMP");
    WaitUntilReadable();
    EXPECT_EQ(port_->BytesWaiting(), 4u);
    EXPECT_EQ(port_->BytesWaiting(), 4u);
    char buffer[2];
    ASSERT_EQ(port_->Read(buffer, 2), 2u);
    EXPECT_EQ(port_->BytesWaiting(), 2u);
}

struct FlowCase {
    const char* label;
    std::int32_t flow;
    bool held;
};

void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.label;
}

class TermiosFlowTest : public TermiosPortTest, public testing::WithParamInterface<FlowCase> {};

TEST_P(TermiosFlowTest, XoffHoldsTheWriteOnlyWithXonXoff) {
    OpenPort(ShortTimeouts(GetParam().flow));
    // The marker byte after XOFF shows that the XOFF has been taken in.
    pty_.Send(
        "\x13"
        "m");
    char seen[2] = {};
    const std::size_t got = port_->Read(seen, GetParam().held ? 1 : 2);
    EXPECT_EQ(std::string(seen, got), GetParam().held ? "m" : "\x13m");
    const auto start = SteadyClock::now();
    if (!GetParam().held) {
        port_->Write("hello", 5);
        EXPECT_EQ(pty_.Received(1000ms), "hello");
        return;
    }
    try {
        port_->Write("hello", 5);
        ADD_FAILURE() << "the write was not held";
    } catch (const COXSerialCommException& failure) {
        EXPECT_EQ(failure.cause, kCauseNone);  // the time-out alone
        EXPECT_EQ(failure.portName, "COM1");
        EXPECT_EQ(failure.detail, "The modem held the line off (XOFF) for 1 s.");
    }
    const auto elapsed = SteadyClock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(kShortTimeoutMs + 5));
    EXPECT_LT(elapsed, std::chrono::milliseconds(kShortTimeoutMs + 5) + kSlack);
    // XON releases the line; the timed-out bytes do not follow later.
    pty_.Send(
        "\x11"
        "n");
    ASSERT_EQ(port_->Read(seen, 1), 1u);
    port_->Write("ok", 2);
    EXPECT_EQ(pty_.Received(1000ms), "ok");
}

INSTANTIATE_TEST_SUITE_P(Flow, TermiosFlowTest,
                         testing::Values(FlowCase{"None", kFlowNone, false},
                                         FlowCase{"XonXoff", kFlowXonXoff, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TermiosPortTest, PurgeReceiveDropsDriverAndDecodedBytes) {
    OpenPort();
    pty_.Send("stale");
    WaitUntilReadable();
    port_->PurgeReceive();
    EXPECT_EQ(port_->BytesWaiting(), 0u);

    pty_.Send("stale");
    WaitUntilReadable();
    ASSERT_EQ(port_->BytesWaiting(), 5u);  // now in the decoded buffer
    port_->PurgeReceive();
    EXPECT_EQ(port_->BytesWaiting(), 0u);
    pty_.Send("new");
    char buffer[3];
    ASSERT_EQ(port_->Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "new");
}

using PortCall = std::function<void(SerialPort&)>;

struct HangUpCase {
    const char* label;
    PortCall call;
};

void PrintTo(const HangUpCase& c, std::ostream* os) {
    *os << c.label;
}

class TermiosHangUpTest : public TermiosPortTest, public testing::WithParamInterface<HangUpCase> {};

TEST_P(TermiosHangUpTest, IsAnIoError) {
    OpenPort();
    pty_.CloseMaster();
    try {
        GetParam().call(*port_);
        ADD_FAILURE() << "no failure raised";
    } catch (const COXSerialCommException& failure) {
        EXPECT_EQ(failure.cause, kCauseIoError);
        EXPECT_EQ(failure.portName, "COM1");
    }
    port_->Close();
    EXPECT_FALSE(port_->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TermiosHangUpTest,
    testing::Values(HangUpCase{"BytesWaiting", [](SerialPort& port) { port.BytesWaiting(); }},
                    HangUpCase{"Read",
                               [](SerialPort& port) {
                                   char byte;
                                   port.Read(&byte, 1);
                               }},
                    HangUpCase{"Write", [](SerialPort& port) { port.Write("AT\r\n", 4); }}),
    [](const auto& info) { return std::string(info.param.label); });

struct ClosedCase {
    const char* label;
    PortCall call;
};

void PrintTo(const ClosedCase& c, std::ostream* os) {
    *os << c.label;
}

class TermiosClosedPortTest : public TermiosPortTest,
                              public testing::WithParamInterface<ClosedCase> {};

TEST_P(TermiosClosedPortTest, DoesNothing) {
    for (bool wasOpened : {false, true}) {
        if (wasOpened) {
            OpenPort();
            pty_.Send("left over");
            port_->Close();
        }
        EXPECT_NO_THROW(GetParam().call(*port_));
        EXPECT_FALSE(port_->IsOpen());
        char buffer[4];
        EXPECT_EQ(port_->Read(buffer, sizeof buffer), 0u);
        EXPECT_EQ(port_->BytesWaiting(), 0u);
    }
    EXPECT_EQ(pty_.Received(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TermiosClosedPortTest,
    testing::Values(ClosedCase{"Close", [](SerialPort& port) { port.Close(); }},
                    ClosedCase{"Write", [](SerialPort& port) { port.Write("AT\r\n", 4); }},
                    ClosedCase{"Read",
                               [](SerialPort& port) {
                                   char byte;
                                   port.Read(&byte, 1);
                               }},
                    ClosedCase{"BytesWaiting", [](SerialPort& port) { port.BytesWaiting(); }},
                    ClosedCase{"PurgeReceive", [](SerialPort& port) { port.PurgeReceive(); }},
                    ClosedCase{"PurgeTransmit", [](SerialPort& port) { port.PurgeTransmit(); }}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace telvar
