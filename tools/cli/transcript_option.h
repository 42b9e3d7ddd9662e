#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "link/clock.h"
#include "link/modem_seams.h"

namespace telvar::cli {

// The log that --transcript LOG names: every byte a modem verb writes and reads, with its time.
class TranscriptOption {
public:
    // Creates or empties the file; the problem to report when it cannot be written. Only a regular
    // file is taken: a FIFO or a device is refused rather than waited on.
    std::optional<std::string> Open(const std::string& path);
    // Writes out what is buffered; the problem to report when the log did not take it all.
    std::optional<std::string> Finish();
    // inner itself when no log was asked for, else ports that record into the log.
    SerialPortFactory Wrap(SerialPortFactory inner, const Clock& clock);
    // A line of the program's own between the recorded ones: "# note".
    void Note(std::string_view note);

private:
    std::optional<std::ofstream> log_;
    std::string path_;
};

// The transcript of one of several ports: log with "-" and the port's file name before its
// extension ("run.log" and "COM2" give "run-COM2.log").
std::string PortTranscriptPath(const std::string& log, const std::string& portFileName);

}  // namespace telvar::cli
