#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "serial/serial_comm_config.h"

namespace telvar::cli {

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
