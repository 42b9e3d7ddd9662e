/*
 * Tells whether another running process has claimed a serial device through a lock file.
 * HeldByUucpLock derives the lock's name from the device, reads a bounded piece of that file in
 * each folder, has ParseUucpLockPid turn it into a process id, and asks the system whether that
 * process exists. Nothing is kept between calls.
 */
#include "serial/termios_uucp_lock.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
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

std::string ReadBounded(const std::filesystem::path& file) {
    // A file that cannot be opened leaves the count at 0, so the result is empty and parses to no
    // process id.
    std::ifstream in(file, std::ios::binary);
    std::string content(kMaxLockFileSize, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    return content;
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

bool HeldByUucpLock(const std::filesystem::path& device,
                    std::span<const std::filesystem::path> lockDirs) {
    std::error_code ignored;
    // Links are followed, so a link to /dev/ttyUSB0 is looked up as "LCK..ttyUSB0"; if resolving
    // fails, the name as given serves.
    const std::filesystem::path real = std::filesystem::weakly_canonical(device, ignored);
    const std::string lockName = "LCK.." + (real.empty() ? device : real).filename().string();
    for (const std::filesystem::path& dir : lockDirs) {
        const std::optional<pid_t> pid = ParseUucpLockPid(ReadBounded(dir / lockName));
        if (pid && *pid != getpid() && ProcessRuns(*pid)) {
            return true;
        }
    }
    return false;
}

}  // namespace telvar
