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

// What an operation found out while it ran, for whoever asked for it through its seams: the
// front end reads it once the operation has returned, and never from the messages it showed.
struct OperationOutcome {
    ModemFacts detected;
    LineNotes line;
    // Why the port could not be opened, when its last open failed.
    std::optional<COXSerialCommException> openFailure;
    // The kind of the port failure that ended the run (a write that could not finish, a device
    // that hung up), when one did.
    std::optional<PortFailureKind> endedBy;
    // Why the run went no further than the detection, when it refused the modem.
    std::optional<Refusal> refused;
};

// Fills what facts does not hold yet from later: what a run learnt first stands.
void AddFacts(ModemFacts& facts, const ModemFacts& later);

}  // namespace telvar
