#pragma once

#include <optional>
#include <string>

#include "link/modem_detection.h"
#include "link/modem_seams.h"
#include "link/run_record.h"
#include "link/whole_answer.h"
#include "modem/self_dial_status.h"
#include "pages/configuration.h"

namespace telvar {

// What a read of the modem heard from it.
struct ModemAnswers {
    bool succeeded = false;
    std::string failure;  // the messages the run would have shown, when it failed
    RunRecord record;     // how the run ended and what it met; it showed none of its notices
    DetectedKind kind = DetectedKind::kNone;
    // How the modem named itself, in Verify Modem Status's words ("General purpose modem
    // detected.\nModem Firmware version: V3.21 Rev 1").
    std::string identification;
    std::optional<SelfDialStatus> status;  // a TELVAR-2's status reply
    WholeAnswer profileListing;            // the answer to "AT&V"
};

// Reads what the modem on the COM page's "Device" can report, sending nothing that changes what
// it holds. The escape that calls a microcontroller goes out on the microcontroller's line, the
// only one a microcontroller answers on; then, by the kind that answered:
//   - TELVAR-2: the self-dial read-back from its status request on (the microcontroller's own
//     "S" record, given back twice, is the only record sent);
//   - TELVAR-3: the version query, "AT&V", and the microcontroller's closing "R" call;
//   - none: on the COM page's line, the general purpose version query ("ATI3"), then "AT&V".
// Nothing is shown: a failure's messages, as the operations would show them, are returned.
ModemAnswers ReadModemAnswers(const Configuration& configuration, const ModemSeams& seams);

}  // namespace telvar
