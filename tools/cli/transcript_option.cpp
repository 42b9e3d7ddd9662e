#include "transcript_option.h"

#include <filesystem>

#include "link/transcript_port.h"

namespace telvar::cli {

std::optional<std::string> TranscriptOption::Open(const std::string& path) {
    log_.emplace(path, std::ios::out | std::ios::trunc);
    if (!*log_) {
        log_.reset();
        return path + ": cannot write the transcript";
    }
    return std::nullopt;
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

}  // namespace telvar::cli
