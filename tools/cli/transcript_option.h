#pragma once

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/clock.h"
#include "link/modem_seams.h"
#include "serial/serial_comm_config.h"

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

// The lines that head a transcript, which times its own lines from when it began: that moment as
// a date and time (UTC, ISO 8601) with the verb, then the port with the line settings the run
// opens it with first.
//
//      2027-01-04T06:14:23Z telvar-cli write
//      port COM3 (/dev/ttyUSB0) 9600 8N1 flow 0
std::vector<std::string> TranscriptHeading(std::chrono::system_clock::time_point begun,
                                           std::string_view verb, std::string_view port,
                                           const COXSerialCommConfig& settings);

}  // namespace telvar::cli
