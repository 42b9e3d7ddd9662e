#include "transcript_option.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "link/transcript_port.h"
#include "provisioning/batch_report.h"

namespace telvar::cli {

namespace {

// Why path is no file to write a transcript into, or nothing. Opened without waiting, so that a
// FIFO without a reader is refused at once, and looked at through the open file.
std::optional<std::string> NotARegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno == ENXIO ? std::string("not a regular file") : std::strerror(errno);
    }
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    return regular ? std::nullopt : std::optional<std::string>("not a regular file");
}

}  // namespace

std::optional<std::string> TranscriptOption::Open(const std::string& path) {
    if (const auto why = NotARegularFile(path)) {
        return path + ": cannot write the transcript (" + *why + ")";
    }
    log_.emplace(path, std::ios::out | std::ios::trunc);
    if (!*log_) {
        log_.reset();
        return path + ": cannot write the transcript";
    }
    path_ = path;
    return std::nullopt;
}

std::optional<std::string> TranscriptOption::Finish() {
    if (!log_) {
        return std::nullopt;
    }
    errno = 0;
    log_->flush();
    if (*log_) {
        return std::nullopt;
    }
    const int error = errno;
    return path_ + ": cannot write the transcript (" +
           (error != 0 ? std::strerror(error) : "not every byte could be written") + ")";
}

SerialPortFactory TranscriptOption::Wrap(SerialPortFactory inner, const Clock& clock) {
    if (!log_) {
        return inner;
    }
    return TranscriptPortFactory(std::move(inner), *log_, clock);
}

void TranscriptOption::Note(std::string_view note) {
    if (log_) {
        *log_ << "# " << note << "\n";
    }
}

}  // namespace telvar::cli

namespace telvar::cli {

std::string PortTranscriptPath(const std::string& log, const std::string& portFileName) {
    const std::filesystem::path path(log);
    const std::string name = path.stem().string() + "-" + portFileName + path.extension().string();
    return (path.parent_path() / name).string();
}

std::vector<std::string> TranscriptHeading(std::chrono::system_clock::time_point begun,
                                           std::string_view verb, std::string_view port,
                                           const COXSerialCommConfig& settings) {
    return {Iso8601Utc(begun) + " telvar-cli " + std::string(verb),
            "port " + LineSettingsText(port, settings)};
}

}  // namespace telvar::cli
