#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "link/modem_seams.h"
#include "modem/check/modem_audit.h"
#include "modem/check/write_check.h"
#include "modem/operation_outcome.h"
#include "modem/outcome_texts.h"
#include "pages/configuration.h"
#include "pages/user_messages.h"

namespace telvar {

// What a check of the modem against the configuration proved.
enum class CheckOutcome {
    kChecked,        // every setting it sent, the modem holds as written
    kPartlyChecked,  // those that could be read are as written; others could not be read
    kDiffers,        // the modem holds at least one setting otherwise
    kNotChecked,     // nothing could be read from the modem's answer
    kFailed,         // the read-back itself failed
};

CheckOutcome OutcomeOf(const WriteCheckResult& result);

// "checked", "partly checked", "differs", "not checked", "failed": as reports write it.
std::string_view OutcomeWord(CheckOutcome outcome);
std::optional<CheckOutcome> OutcomeNamed(std::string_view word);

// Whether a run with this outcome succeeds: a difference or a failed read-back never; with strict,
// only a full proof.
bool OutcomePasses(CheckOutcome outcome, bool strict);

// Whether a check's outcome proves that the modem holds every setting: its read succeeded, met
// no error on the line and left nothing unchecked.
bool ProvesEverySetting(const OperationOutcome& outcome);

// "Check Modem Configuration": audits the modem on the configuration's port as telvar-cli check
// does, sending nothing that changes what it holds, and ends with the audit's message box, in
// check's words. The configuration stays as it is. The outcome is the audit's
// (ProvesEverySetting tells whether the modem holds it with nothing left unchecked).
OperationOutcome CheckModemConfiguration(const Configuration& configuration,
                                         const ModemSeams& seams);

}  // namespace telvar
