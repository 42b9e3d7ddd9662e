/*
 * Merges modem facts field by field: a later value fills only an empty field, and an empty later
 * value changes nothing.
 */
#include "link/operation_outcome.h"

namespace telvar {
namespace {

void AddFact(std::optional<std::string>& fact, const std::optional<std::string>& later) {
    if (!fact) {
        fact = later;
    }
}

}  // namespace

void AddFacts(ModemFacts& facts, const ModemFacts& later) {
    AddFact(facts.modem, later.modem);
    AddFact(facts.firmware, later.firmware);
    AddFact(facts.microcontroller, later.microcontroller);
}

}  // namespace telvar
