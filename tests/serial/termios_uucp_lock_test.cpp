/*
 * Checks how process ids are read out of UUCP lock text, and how the lock files found decide
 * whether a serial port is held. The parser cases run on strings alone. The other tests share a
 * fixture that builds two lock folders under a fresh temporary directory, puts a lock in one of
 * them and asks for the state of /dev/ttyTEST7. The outcome hangs on the process id in the lock,
 * so the tests write ids whose state they know: the parent's, their own, and one beyond the
 * kernel's limit.
 */
#include "serial/termios_uucp_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace telvar {
namespace {

struct PidCase {
    const char* label;
    std::string content;
    std::optional<pid_t> pid;
};

// GoogleTest finds this through the argument's namespace and prints the label when a case fails,
// instead of the object's raw bytes.
void PrintTo(const PidCase& c, std::ostream* os) {
    *os << c.label;
}

// Four bytes in the host's own byte order: 1234 is 0x4D2, so a little-endian machine gives D2 04
// 00 00. The zero bytes stay, as the string carries its length.
std::string Binary(std::int32_t pid) {
    std::string bytes(sizeof pid, '\0');
    std::memcpy(bytes.data(), &pid, sizeof pid);
    return bytes;
}

class ParseLockPidTest : public testing::TestWithParam<PidCase> {};

TEST_P(ParseLockPidTest, ReadsTheProcessId) {
    EXPECT_EQ(ParseUucpLockPid(GetParam().content), GetParam().pid);
}

// A blank or line end may close the digits, a letter may not: "  4321 minicom user" gives 4321,
// "12ab34" gives nothing rather than 12. The twenty nines overflow even 64 bits and must be
// refused, not wrapped into some other id.
INSTANTIATE_TEST_SUITE_P(
    Contents, ParseLockPidTest,
    testing::Values(PidCase{"HdbPadded", "      4321\n", 4321}, PidCase{"Bare", "77", 77},
                    PidCase{"WithNameAfter", "  4321 minicom user\n", 4321},
                    PidCase{"OldBinary", Binary(1234), 1234}, PidCase{"Empty", "", std::nullopt},
                    PidCase{"Zero", "0\n", std::nullopt}, PidCase{"Negative", "-5\n", std::nullopt},
                    PidCase{"Text", "hello world", std::nullopt},
                    PidCase{"DigitsRunIntoText", "12ab34", std::nullopt},
                    PidCase{"TooLarge", "99999999999999999999\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

class UucpLockTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string that ends
        // in them.
        std::string pattern = testing::TempDir() + "uucp-lock-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        dirs_ = {base_ / "var-lock", base_ / "run-lock"};
        for (const auto& dir : dirs_) {
            std::filesystem::create_directory(dir);
        }
    }
    void TearDown() override { std::filesystem::remove_all(base_); }

    void WriteLock(std::size_t dir, const std::string& content) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before State() reads it.
        std::ofstream(dirs_[dir] / "LCK..ttyTEST7") << content;
    }
    std::filesystem::path LockPath(std::size_t dir) const { return dirs_[dir] / "LCK..ttyTEST7"; }
    UucpLockState State() { return UucpLockOn("/dev/ttyTEST7", dirs_); }
    // False covers a free port and a name that is not a regular file alike; tests that must tell
    // these apart compare the kind itself.
    bool Held() { return State().kind == UucpLockState::Kind::kHeld; }

    // Linux hands out ids below pid_max, so one above it belongs to no process. If the file cannot
    // be opened, the extraction leaves the preset value in place.
    static pid_t GonePid() {
        std::ifstream in("/proc/sys/kernel/pid_max");
        pid_t max = 4194304;
        in >> max;
        return max + 1;
    }

    std::filesystem::path base_;
    std::vector<std::filesystem::path> dirs_;
};

TEST_F(UucpLockTest, NoLockFileIsFree) {
    EXPECT_FALSE(Held());
}

TEST_F(UucpLockTest, LiveProcessHoldsThePort) {
    // The parent outlives the test, and the test's own id would not do here, because a lock naming
    // the asking process does not hold.
    WriteLock(0, "      " + std::to_string(getppid()) + "\n");
    EXPECT_TRUE(Held());
}

TEST_F(UucpLockTest, LockInTheSecondFolderCounts) {
    WriteLock(1, std::to_string(getppid()) + "\n");
    EXPECT_TRUE(Held());
}

TEST_F(UucpLockTest, StaleLockDoesNotHold) {
    WriteLock(0, std::to_string(GonePid()) + "\n");
    EXPECT_FALSE(Held());
}

TEST_F(UucpLockTest, OwnProcessDoesNotHold) {
    WriteLock(0, std::to_string(getpid()) + "\n");
    EXPECT_FALSE(Held());
}

TEST_F(UucpLockTest, GarbageDoesNotHold) {
    WriteLock(0, "not a lock file at all");
    EXPECT_FALSE(Held());
}

TEST_F(UucpLockTest, OtherDevicesLockDoesNotHold) {
    // This name begins with the whole name of the tested lock, so matching by prefix would wrongly
    // find it.
    std::ofstream(dirs_[0] / "LCK..ttyTEST70") << getppid() << "\n";
    EXPECT_FALSE(Held());
}

// Anyone may make a name in a lock folder; what is not a regular file there is reported, neither
// followed nor waited on (a FIFO would block a plain open for good).
struct LockKindCase {
    const char* label;
    void (*make)(const std::filesystem::path& lock, const std::filesystem::path& base);
};

void PrintTo(const LockKindCase& c, std::ostream* os) {
    *os << c.label;
}

// UucpLockTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LockKindTest : public UucpLockTest, public testing::WithParamInterface<LockKindCase> {};

TEST_P(LockKindTest, IsReportedAtOnceAsNotALockFile) {
    GetParam().make(LockPath(1), base_);
    const UucpLockState state = State();
    EXPECT_EQ(state.kind, UucpLockState::Kind::kNotAFile);
    // The first folder stays empty, so the path shows that the state names the entry really found.
    EXPECT_EQ(state.lock, LockPath(1));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LockKindTest,
    testing::Values(
        LockKindCase{"Fifo",
                     [](const std::filesystem::path& lock, const std::filesystem::path&) {
                         ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0);
                     }},
        LockKindCase{"Folder",
                     [](const std::filesystem::path& lock, const std::filesystem::path&) {
                         std::filesystem::create_directory(lock);
                     }},
        // A link to a live lock elsewhere: followed, it would hold the port.
        LockKindCase{"LinkToALiveLock",
                     [](const std::filesystem::path& lock, const std::filesystem::path& base) {
                         std::ofstream(base / "elsewhere") << getppid() << "\n";
                         std::filesystem::create_symlink(base / "elsewhere", lock);
                     }},
        LockKindCase{"LinkToNothing",
                     [](const std::filesystem::path& lock, const std::filesystem::path& base) {
                         // The target is never made. A check that follows links would see no file
                         // and call the port free; the link itself has to be looked at.
                         std::filesystem::create_symlink(base / "nothing", lock);
                     }}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace telvar
