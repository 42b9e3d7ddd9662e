#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/modem_seams.h"
#include "serial/serial_comm_exception.h"

namespace telvar::cli {

// What happened on a port's line during a run: every byte read, the kind of every failure the
// port raised (also those the run swallowed), and why it could not be opened when its last open
// failed.
struct LineRecord {
    std::string reads;
    std::vector<PortFailureKind> failures;
    std::optional<COXSerialCommException> openFailure;
};

// Ports made by inner that also record into record (which must outlive them).
SerialPortFactory RecordLine(SerialPortFactory inner, LineRecord& record);

// Why another try may succeed where a failed run did not, or nothing when it would fail the same
// way: the port or its device server was busy, the server refused the connection, the line had
// errors or dropped, or nothing answered at all. Decided by the kinds of the port's failures,
// the same on every kind of port. A modem that answered clearly (of another type, refusing a
// record) answers the same way again.
std::optional<std::string> CurableCause(const LineRecord& record);

}  // namespace telvar::cli
