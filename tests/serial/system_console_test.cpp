// Which terminals are never a modem's line, on a machine of our making: the kernel's consoles in a
// folder standing for /sys/class/tty, and device numbers from a table.
#include "serial/system_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

namespace telvar {
namespace {

struct DeviceKindCase {
    const char* label;
    std::string device;
    std::optional<std::string> role;
};

void PrintTo(const DeviceKindCase& c, std::ostream* os) {
    *os << c.label;
}

class ConsoleRoleTest : public testing::TestWithParam<DeviceKindCase> {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "sys-class-tty-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        sys_ = pattern;
        std::filesystem::create_directories(sys_ / "console");
        // As a server booted with console=tty0 console=ttyS0,115200 lists them.
        std::ofstream(sys_ / "console" / "active") << "tty0 ttyS0\n";
    }
    void TearDown() override { std::filesystem::remove_all(sys_); }

    ConsoleSources Sources() const {
        const std::map<std::string, dev_t> numbers{{"/dev/pts/5", makedev(136, 5)},
                                                   {"/dev/pts/6", makedev(136, 6)},
                                                   {"/dev/ttyS1", makedev(4, 65)},
                                                   {"/dev/ttyUSB0", makedev(188, 0)}};
        return {sys_, [] { return std::optional<dev_t>(makedev(136, 5)); },
                [numbers](const std::filesystem::path& device) -> std::optional<dev_t> {
                    const auto it = numbers.find(device.string());
                    return it == numbers.end() ? std::nullopt : std::optional(it->second);
                }};
    }

    std::filesystem::path sys_;
};

TEST_P(ConsoleRoleTest, NamesWhatTheDeviceIs) {
    EXPECT_EQ(ConsoleRole(GetParam().device, Sources()), GetParam().role);
}

const std::string kConsole = "the system console";
const std::string kOwn = "this program's own terminal";

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConsoleRoleTest,
    testing::Values(DeviceKindCase{"KernelConsoleUart", "/dev/ttyS0", kConsole},
                    DeviceKindCase{"OtherUart", "/dev/ttyS1", std::nullopt},
                    DeviceKindCase{"ConsoleDevice", "/dev/console", kConsole},
                    DeviceKindCase{"ForegroundVirtualTerminal", "/dev/tty0", kConsole},
                    DeviceKindCase{"ControllingTerminal", "/dev/tty", kOwn},
                    DeviceKindCase{"SessionTerminal", "/dev/pts/5", kOwn},
                    DeviceKindCase{"OtherPseudoTerminal", "/dev/pts/6", std::nullopt},
                    DeviceKindCase{"UsbAdapter", "/dev/ttyUSB0", std::nullopt},
                    DeviceKindCase{"FileNamedTtyElsewhere", "/srv/modems/tty", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// A child in a session of its own, with a new pseudo-terminal as its controlling terminal, finds
// that terminal in what the kernel says of the process.
TEST(SessionTerminalTest, IsTheControllingTerminalOfTheSession) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    struct stat device {};
    ASSERT_EQ(stat(slave.c_str(), &device), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = -1;
        const bool controlling = setsid() >= 0 && (fd = open(slave.c_str(), O_RDWR)) >= 0 &&
                                 ioctl(fd, TIOCSCTTY, 0) == 0;
        const ConsoleSources system = SystemConsoleSources();
        const bool found = controlling && system.sessionTerminal() == device.st_rdev &&
                           ConsoleRole(slave, system) == "this program's own terminal";
        _exit(found ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace telvar
