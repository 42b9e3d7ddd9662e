#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pages/configuration.h"
#include "serial/serial_comm_exception.h"

namespace telvar {

// What a run learnt about the modem on its port, as the modem told it; nothing where it was not
// learnt.
struct ModemFacts {
    std::optional<std::string> modem;  // "TELVAR-1", "TELVAR-2" or "TELVAR-3"
    std::optional<std::string> firmware;
    std::optional<std::string> microcontroller;
    bool operator==(const ModemFacts&) const = default;
};

enum class DetectedKind;

// A run that would not go on with the modem it found: the type the user chose, and what answered
// the detection.
struct Refusal {
    ModemType chosen = kTelvar1;
    DetectedKind detected{};
    bool operator==(const Refusal&) const = default;
};

// What the line did while a run read from it: whether any byte came, and the kinds of the port
// failures the run went past (a read that failed gives an empty reply and the run goes on), with
// the first error in the received data among them, whose message says what the line garbled.
struct LineNotes {
    bool heard = false;
    std::vector<PortFailureKind> passed;
    std::optional<COXSerialCommException> lineError;
};

// How a run ended.
enum class OutcomeKind {
    kDone,             // it did what it was asked
    kRefused,          // it found a modem of another kind than the one chosen (see refused)
    kNoAnswer,         // no modem answered
    kModemError,       // the modem answered a step with an error, or not as it should
    kPortFailure,      // the port failed to open (openFailure) or later (endedBy), or garbled
                       // the data a write or a check relied on (line.lineError)
    kNotAcknowledged,  // the microcontroller did not take the line or a record
};

// What a run did and found out, recorded as it goes by the frame it runs in: how it ended, what
// the modem told, what the line did and every message box it showed on the way, in order.
struct RunRecord {
    OutcomeKind kind = OutcomeKind::kDone;
    // With kModemError (or kNoAnswer): the number of the step whose answer was an error or
    // missing, where the run numbers its steps ("ERROR(3)"); nothing where it does not.
    std::optional<int> failedStep;
    ModemFacts detected;
    LineNotes line;
    // Why the port could not be opened, when its last open failed.
    std::optional<COXSerialCommException> openFailure;
    // The port failure that ended the run (a write that could not finish, a device that hung
    // up), when one did.
    std::optional<COXSerialCommException> endedBy;
    // Why the run went no further than the detection, when it refused the modem.
    std::optional<Refusal> refused;
    // The texts of the message boxes the run showed, in the order it showed them.
    std::vector<std::string> notices;

    bool Succeeded() const { return kind == OutcomeKind::kDone; }
};

// The texts of the boxes the run showed, one a line, without a line end after the last.
std::string NoticesText(const RunRecord& record);

// Fills what facts does not hold yet from later: what a run learnt first stands.
void AddFacts(ModemFacts& facts, const ModemFacts& later);

// Adds what a later run on the same port recorded to what an earlier one did, as if one run had
// done both: the facts learnt first stand, the line's notes add up and the last open's failure
// stands. How the whole run ended, and the boxes it showed, are for the caller to say: a check
// that follows a write decides by its verdict, and shows none of its read's boxes.
void AddRun(RunRecord& record, const RunRecord& later);

}  // namespace telvar
