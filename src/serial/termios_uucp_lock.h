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

// True when one of lockDirs holds "LCK..<device name>" naming a running process other than
// this one. A stale lock (its process gone) does not count; this program never writes one.
bool HeldByUucpLock(const std::filesystem::path& device,
                    std::span<const std::filesystem::path> lockDirs);

}  // namespace telvar
