#pragma once

#include <fstream>
#include <optional>
#include <string>

#include "link/clock.h"
#include "link/modem_seams.h"

namespace telvar::cli {

// The log that --transcript LOG names: every byte a modem verb writes and reads, with its time.
class TranscriptOption {
public:
    // Creates or empties the file; the problem to report when it cannot be written.
    std::optional<std::string> Open(const std::string& path);
    // inner itself when no log was asked for, else ports that record into the log.
    SerialPortFactory Wrap(SerialPortFactory inner, const Clock& clock);

private:
    std::optional<std::ofstream> log_;
};

}  // namespace telvar::cli
