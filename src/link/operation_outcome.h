#pragma once

#include <optional>
#include <string>

namespace telvar {

// What a run learnt about the modem on its port, as the modem told it; nothing where it was not
// learnt.
struct ModemFacts {
    std::optional<std::string> modem;  // "TELVAR-1", "TELVAR-2" or "TELVAR-3"
    std::optional<std::string> firmware;
    std::optional<std::string> microcontroller;
    bool operator==(const ModemFacts&) const = default;
};

// What an operation found out while it ran, for whoever asked for it through its seams: the
// front end reads it once the operation has returned, and never from the messages it showed.
struct OperationOutcome {
    ModemFacts detected;
};

// Fills what facts does not hold yet from later: what a run learnt first stands.
void AddFacts(ModemFacts& facts, const ModemFacts& later);

}  // namespace telvar
