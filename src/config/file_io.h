#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace telvar {

// Larger files are refused rather than read: no initialisation file comes near this size, and
// the limit keeps memory bounded whatever a user points the program at.
inline constexpr std::size_t kMaxProfileFileSize = std::size_t{256} << 20;

enum class ReadStatus { kRead, kMissing, kFailed };

struct FileContents {
    ReadStatus status = ReadStatus::kMissing;
    std::string bytes;
    std::string error;  // the system's reason when status is kFailed
};

// Reads a whole regular file. Never blocks on a FIFO or device and never reads more than
// kMaxProfileFileSize bytes.
FileContents ReadWholeFile(const std::filesystem::path& path);

// Replaces the file's content in one step: the bytes go into a new file beside it, reach the disk,
// and are then renamed over it, so the old content stays whole if anything fails. A symbolic link
// is followed and its target replaced. A file that exists without write permission is refused,
// as the platform refuses it. Returns the system's reason on failure.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               const std::string& bytes);

}  // namespace telvar
