#pragma once

#include <cstddef>
#include <string>

#include "link/run_record.h"
#include "serial/serial_comm_exception.h"
#include "serial/serial_port.h"

namespace telvar {

// The most one read takes: the size of the receive queue the port asks its driver for. Anything
// beyond it stays queued for the next read.
inline constexpr std::size_t kMaxReplyBytes = 4096;

// Takes whatever bytes have arrived, without waiting for more, and sets the modem error flag in
// failure when they hold "ERROR". Port failures are dropped: they give an empty reply. notes, when
// given, hears of what came and of a failure dropped.
std::string ReadReply(SerialPort& port, COXSerialCommException& failure,
                      LineNotes* notes = nullptr);

// The same, but a port failure is thrown: for a reading that must tell a line that dropped from
// one that fell silent.
std::string ReadArrivedReply(SerialPort& port, COXSerialCommException& failure,
                             LineNotes* notes = nullptr);

// The same read without the error flag; the reply ends at its first zero byte.
std::string ReadReplyUnflagged(SerialPort& port, LineNotes* notes = nullptr);

}  // namespace telvar
