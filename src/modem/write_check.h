#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/modem_wizard_app.h"
#include "link/modem_seams.h"

namespace telvar {

// A setting the modem reports otherwise than the file has it, both as the file writes values.
struct CheckDifference {
    std::string key;
    std::string fileValue;
    std::string modemValue;
    bool operator==(const CheckDifference&) const = default;
};

struct WriteCheck {
    std::vector<CheckDifference> differences;
    // Keys of settings the write sent that the modem did not report: what its "AT&V" does not
    // list, and the user's own command.
    std::vector<std::string> notChecked;
};

struct WriteCheckResult {
    bool readBackSucceeded = false;
    std::string failure;  // the read-back's own message, when it failed
    WriteCheck check;
};

// After a successful write: runs what the read-back sends (nothing more) on the same seams into a
// copy of the written configuration and compares the result with it: the AT settings and stored
// numbers the modem lists in its answer to "AT&V", and for a TELVAR-2 its self-dial settings. A
// TELVAR-2 gets the whole self-dial read-back; a TELVAR-1 or TELVAR-3 only its request for the
// listing ("+++", "AT&V") on the line the write used. The read-back's closing message is not
// shown: a failure's message is returned instead. The written configuration stays as it is.
WriteCheckResult RunWriteCheck(const CModemWizardApp& written, const ModemSeams& seams);

// Compares what a read-back committed into `modem` (a copy of `written`) with `written`, for the
// settings written's modem type lets the read-back report, in the file's order: the stored
// numbers, and for a TELVAR-2 also the self-dial values and the microcontroller's line. Texts are
// compared without trailing white space, which a modem never reports. With numbersListed false
// the stored numbers are not checked.
WriteCheck CompareWithModem(const CModemWizardApp& written, const CModemWizardApp& modem,
                            bool numbersListed);

// Compares every AT setting the write sends (the modem options and the modulation lines) with
// the "ACTIVE PROFILE:" block of the modem's answer to "AT&V", in the file's order. A setting the
// listing does not show is not checked, and neither is the user's own command.
WriteCheck CompareAtSettings(const CModemWizardApp& written, std::string_view listing);

// "key: file value -> modem value"
std::string FormatDifference(const CheckDifference& difference);

}  // namespace telvar
