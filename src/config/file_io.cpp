#include "config/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

namespace telvar {
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// Closes the descriptor on every path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

FileContents Failed(std::string reason) {
    return {ReadStatus::kFailed, {}, std::move(reason)};
}

// Reads to the end of the file, appending to bytes; fails beyond limit.
bool ReadAll(int fd, std::string& bytes, std::size_t limit) {
    for (;;) {
        const std::size_t used = bytes.size();
        if (used == bytes.capacity()) {
            bytes.reserve(std::max<std::size_t>(used * 2, 65536));
        }
        const std::size_t room = std::min(bytes.capacity() - used, limit + 1 - used);
        bytes.resize(used + room);
        const ssize_t got = ::read(fd, bytes.data() + used, room);
        bytes.resize(used + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        if (bytes.size() > limit) {
            errno = EFBIG;
            return false;
        }
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::is_symlink(path, ignored)) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(path, ignored);
        if (!ignored) {
            return target;
        }
    }
    return path;
}

// A new, exclusive file in the target's folder, so that the final rename stays on one file system.
int CreateSibling(const std::filesystem::path& target, std::filesystem::path& sibling) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        sibling = target;
        sibling += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileContents ReadWholeFile(const std::filesystem::path& path) {
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return {ReadStatus::kMissing, {}, {}};
        }
        return Failed(Reason(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return Failed(Reason(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return Failed(Reason(EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        return Failed("Not a regular file");
    }
    if (static_cast<std::uint64_t>(info.st_size) > kMaxProfileFileSize) {
        return Failed(Reason(EFBIG));
    }
    FileContents contents{ReadStatus::kRead, {}, {}};
    // One byte more than the size, so that the read that finds the end needs no new room.
    contents.bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    if (!ReadAll(fd.get(), contents.bytes, kMaxProfileFileSize)) {
        return Failed(Reason(errno));
    }
    return contents;
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               const std::string& bytes) {
    const std::filesystem::path target = FollowLinks(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return Reason(EISDIR);
    }
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        return Reason(errno);
    }
    std::filesystem::path sibling;
    FileDescriptor fd(CreateSibling(target, sibling));
    if (fd.get() < 0) {
        return Reason(errno);
    }
    const bool written = (!exists || ::fchmod(fd.get(), existing.st_mode & 07777) == 0) &&
                         WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    const int writeError = errno;
    if (!written || ::close(fd.Release()) != 0) {
        const int error = written ? errno : writeError;
        ::unlink(sibling.c_str());
        return Reason(error);
    }
    if (::rename(sibling.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(sibling.c_str());
        return Reason(error);
    }
    SyncFolder(target);
    return std::nullopt;
}

}  // namespace telvar
