#pragma once

#include <string>
#include <vector>

#include "link/modem_seams.h"
#include "modem/listing/setting_reading.h"
#include "pages/configuration.h"

namespace telvar {

// A setting of the configuration file that a read took from the modem.
struct ReadSetting {
    std::string section;
    std::string key;    // as the file names it
    std::string label;  // as the page shows it
    bool operator==(const ReadSetting&) const = default;
};

// A setting that kept the value it had before the read, and why.
struct UnreadSetting {
    std::string section;
    std::string key;
    std::string label;
    Unread why = Unread::kNotListed;
    // With kHeldOtherwise: what the modem holds, in the page's words with the unit ("&K5", "7 s").
    std::string modemValue;
    bool operator==(const UnreadSetting&) const = default;
};

struct OperationOutcome;

// What reading a modem into a configuration found: every setting of the file, in the file's
// order, either read or not read.
struct ModemReading {
    bool succeeded = false;
    std::string failure;  // the run's own message when it failed
    // How the modem named itself, in Verify Modem Status's words.
    std::string identification;
    std::vector<ReadSetting> read;
    std::vector<UnreadSetting> notRead;
    // The configuration read from started with what the modem told; on failure it is unchanged.
    Configuration configuration;
};

// Reads what the modem on configuration's COM "Device" holds into the reading's configuration:
// the modem type from the detection, the settings its "AT&V" listing shows for certain, its
// stored numbers, a TELVAR-2's self-dial settings and microcontroller line through the
// read-back, and for a TELVAR-1 the COM line it answered on. The escape goes out on the
// microcontroller's line; a modem without a microcontroller is read on the COM page's line.
// Nothing is sent that changes what the modem holds: no factory reset, no stored profile or
// number, no configuration record (a TELVAR-2's own "S" record, given back to it, is the only
// record sent).
//
// Everything not read keeps configuration's value, so a caller starts from the configuration
// it loaded. The wizard takes a successful reading as if opened, but not saved and not written.
// Ends with exactly one message, the summary, shown after the port has closed. The outcome holds
// the reading, and its configuration is the reading's.
OperationOutcome ReadModemConfiguration(const Configuration& configuration,
                                        const ModemSeams& seams);

}  // namespace telvar
