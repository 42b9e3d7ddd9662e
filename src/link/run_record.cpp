/*
 * Joins the records of successive runs and lists their notices as text. The merge rule differs by
 * field: some keep the earliest value, some take the latest, and the line's notes accumulate.
 */
#include "link/run_record.h"

namespace telvar {
namespace {

void AddFact(std::optional<std::string>& fact, const std::optional<std::string>& later) {
    if (!fact) {
        fact = later;
    }
}

}  // namespace

std::string NoticesText(const RunRecord& record) {
    std::string text;
    for (const std::string& notice : record.notices) {
        text += (text.empty() ? "" : "\n") + notice;
    }
    return text;
}

void AddFacts(ModemFacts& facts, const ModemFacts& later) {
    AddFact(facts.modem, later.modem);
    AddFact(facts.firmware, later.firmware);
    AddFact(facts.microcontroller, later.microcontroller);
}

void AddRun(RunRecord& record, const RunRecord& later) {
    AddFacts(record.detected, later.detected);
    record.line.heard = record.line.heard || later.line.heard;
    record.line.passed.insert(record.line.passed.end(), later.line.passed.begin(),
                              later.line.passed.end());
    if (!record.line.lineError) {
        record.line.lineError = later.line.lineError;
    }
    // Overwritten even when empty: a later successful open clears an earlier failure. The two
    // fields below change only when the later run has a value.
    record.openFailure = later.openFailure;
    if (later.endedBy) {
        record.endedBy = later.endedBy;
    }
    if (later.refused) {
        record.refused = later.refused;
    }
}

}  // namespace telvar
