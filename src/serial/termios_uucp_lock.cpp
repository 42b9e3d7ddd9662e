#include "serial/termios_uucp_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace telvar {
namespace {

// A lock file holds a process id and a line end; anything longer is not one.
constexpr std::size_t kMaxLockFileSize = 64;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

struct LockFile {
    bool regular = true;  // false: something else has the name
    std::string content;  // empty when there is no such file or it cannot be read
};

// The name is looked at before it is opened, so that a device node there is never opened; the
// descriptor is looked at again, as the name may have changed in between.
LockFile ReadLockFile(const std::filesystem::path& file) {
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0) {
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        return {false, {}};
    }
    const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {errno != ELOOP, {}};
    }
    LockFile lock;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        lock.regular = false;
    } else {
        lock.content.resize(kMaxLockFileSize);
        const ssize_t got = read(fd, lock.content.data(), lock.content.size());
        lock.content.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    close(fd);
    return lock;
}

bool ProcessRuns(pid_t pid) {
    // Signal 0 tests for the process without disturbing it, and EPERM means it exists under
    // another user. Zero and negative numbers must be kept out, because kill takes them for
    // process groups.
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace

std::optional<pid_t> ParseUucpLockPid(std::string_view content) {
    // Some programs write their name and user after the number.
    const std::string_view text = Trim(content);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    // "1234 minicom" gives 1234; "12ab" is no decimal number and, being four bytes long, falls
    // through to the binary form.
    const bool numberEnds =
        end == text.data() + text.size() || std::isspace(static_cast<unsigned char>(*end));
    if (end != text.data() && error == std::errc{} && numberEnds) {
        return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
    }
    // The untrimmed content is measured, since a byte of a binary number can look like white
    // space.
    if (content.size() == sizeof(std::int32_t)) {
        std::int32_t binary = 0;
        std::memcpy(&binary, content.data(), sizeof binary);
        return binary > 0 ? std::optional<pid_t>(binary) : std::nullopt;
    }
    return std::nullopt;
}

UucpLockState UucpLockOn(const std::filesystem::path& device,
                         std::span<const std::filesystem::path> lockDirs) {
    std::error_code ignored;
    const std::filesystem::path real = std::filesystem::weakly_canonical(device, ignored);
    const std::string lockName = "LCK.." + (real.empty() ? device : real).filename().string();
    for (const std::filesystem::path& dir : lockDirs) {
        const LockFile lock = ReadLockFile(dir / lockName);
        if (!lock.regular) {
            return {UucpLockState::Kind::kNotAFile, dir / lockName};
        }
        const std::optional<pid_t> pid = ParseUucpLockPid(lock.content);
        if (pid && *pid != getpid() && ProcessRuns(*pid)) {
            return {UucpLockState::Kind::kHeld, dir / lockName};
        }
    }
    return {};
}

}  // namespace telvar
