#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/modem_seams.h"
#include "serial/serial_comm_exception.h"

namespace telvar::cli {

// What happened on a port's line during a run: every byte read, every failure the port raised
// (also those the run swallowed), and why it could not be opened.
struct LineRecord {
    std::string reads;
    std::vector<std::int32_t> failures;
    std::optional<COXSerialCommException> openFailure;
};

// Ports made by inner that also record into record (which must outlive them).
SerialPortFactory RecordLine(SerialPortFactory inner, LineRecord& record);

// Why another try may succeed where a failed run did not, or nothing when it would fail the same
// way: the port was busy, the line had errors or dropped, or nothing came back at all. A modem
// that answered clearly (of another type, refusing a record) answers the same way again.
std::optional<std::string> CurableCause(const LineRecord& record);

}  // namespace telvar::cli
