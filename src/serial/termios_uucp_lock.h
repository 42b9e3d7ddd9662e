#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace telvar {

// The folders where programs such as minicom leave UUCP lock files.
inline constexpr std::string_view kUucpLockDirs[] = {"/var/lock", "/run/lock"};

// The process id a lock file names: ASCII decimal (the usual form) or a 4-byte binary number
// (the oldest form). Nothing when the content is neither.
std::optional<pid_t> ParseUucpLockPid(std::string_view content);

// What the lock folders say of a device.
struct UucpLockState {
    enum class Kind {
        kFree,
        kHeld,      // a lock file names a running process other than this one
        kNotAFile,  // something other than a regular file has the lock file's name
    };
    Kind kind = Kind::kFree;
    std::filesystem::path lock;  // the lock file's path, unless kFree
};

// Looks for "LCK..<device name>" in each of lockDirs. A stale lock (its process gone) does not
// count; this program never writes one. Only a regular file is read, without following a link or
// waiting on the file: anyone may make a link or a FIFO by that name in a lock folder.
UucpLockState UucpLockOn(const std::filesystem::path& device,
                         std::span<const std::filesystem::path> lockDirs);

}  // namespace telvar
