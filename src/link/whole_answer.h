#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/clock.h"
#include "link/run_record.h"
#include "serial/serial_comm_exception.h"
#include "serial/serial_port.h"

namespace telvar {

class ModemOperation;

// The most an answer is taken to hold: far beyond the longest listing a modem prints, so that a
// line that never falls silent cannot fill the memory.
inline constexpr std::size_t kLongestAnswerBytes = 16384;

// The whole answer to a command that lists much, such as "AT&V".
struct WholeAnswer {
    std::string bytes;
    // Bytes were still coming, or the last line was left unfinished, when the reading ended: the
    // answer is not all here, and nothing in it may be taken as a value.
    bool cutOff = false;
};

// How long the reading of a whole answer goes on at a line rate.
struct AnswerTiming {
    std::chrono::milliseconds poll;      // between reads while the answer comes
    std::chrono::milliseconds quietGap;  // silence after which the modem has said all
    std::chrono::milliseconds deadline;  // from the moment the command was sent
};

// Sized for the longest listings modems print (up to 1,500 bytes), at ten bits a byte on the
// line, with a margin; the quiet gap is a quarter of a second plus ten bytes' time.
AnswerTiming AnswerTimingFor(std::uint32_t baudRate);

// Reads the answer once the command's fixed wait (sent at sentAt) has passed: what has arrived,
// then more while it comes, until a line that is "OK" or "ERROR" alone ends it, the line stays
// quiet for the gap, or the deadline passes. An answer that was still coming at the deadline,
// grew beyond kLongestAnswerBytes or stopped in the middle of a line is cut off. "ERROR"
// anywhere in the answer sets the modem error flag. Returns without a wait when the answer had
// ended by the fixed wait.
//
// Unlike ReadReply it lets a port failure through, as a write does: a line that drops after a
// whole line would otherwise fall quiet like a modem that has said all, and part of a listing
// would pass for all of it. The operation then ends as one the port failed.
// notes, when given, hears whether anything came.
WholeAnswer ReadWholeAnswer(SerialPort& port, Clock& clock, COXSerialCommException& failure,
                            std::chrono::milliseconds sentAt, const AnswerTiming& timing,
                            LineNotes* notes = nullptr);

// The same on an operation's port and clock, timed for the rate the port was opened with; over a
// link the quiet gap and the deadline count from when the answer can begin to arrive.
WholeAnswer ReadWholeAnswer(ModemOperation& operation, std::chrono::milliseconds sentAt);

}  // namespace telvar
