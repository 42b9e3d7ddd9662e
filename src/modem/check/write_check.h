#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link/modem_seams.h"
#include "modem/listing/listed_settings.h"
#include "modem/listing/setting_reading.h"
#include "pages/configuration.h"

namespace telvar {

// A setting the modem holds otherwise than the configuration has it, in the words of the
// setting's page: "Send ID Delay", "3 s" and "2.5 s".
struct CheckDifference {
    std::string key;    // as reports name it (ReportKey)
    std::string label;  // as the page shows it
    std::string configurationValue;
    std::string modemValue;
    bool operator==(const CheckDifference&) const = default;
};

// A setting the write sent whose value in the modem could not be read, and why.
struct UncheckedSetting {
    std::string key;
    std::string label;
    Unread why = Unread::kNotListed;
    bool operator==(const UncheckedSetting&) const = default;
};

// Every setting the write sent that the modem can report, in the file's order, in one of three
// lists.
struct WriteCheck {
    std::vector<std::string> checked;  // keys of the settings the modem holds as written
    std::vector<CheckDifference> differences;
    std::vector<UncheckedSetting> notChecked;
};

struct OperationOutcome;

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
// shown: a failure's message is in the outcome's check instead, which is done when the read
// succeeded, whatever it proved. The written configuration stays as it is.
OperationOutcome RunWriteCheck(const Configuration& written, const ModemSeams& seams);

// Compares every AT setting the write sends (the modem options and the modulation lines) with
// what the modem's listing says of it, in the file's order. A setting the listing does not show
// for certain is not checked, and neither is the user's own command.
WriteCheck CompareAtSettings(const Configuration& written, const ListedSettings& listed);

// Compares the same AT settings with the profile "AT&W0" stored them into, which the modem starts
// with after a power cycle: a difference or a setting not listed there is named "stored profile:
// LABEL", unless `active` (CompareAtSettings on the active profile) already says the same of it;
// a listing that shows no such profile leaves the whole of it not checked ("stored profile",
// with why), whatever the active profile proved.
WriteCheck CompareStoredProfile(const Configuration& written,
                                const SettingReading<ActiveProfile>& stored,
                                const WriteCheck& active);

// Compares the stored numbers with the listing, and for a TELVAR-2 the self-dial values and the
// microcontroller's line that a read-back committed into `modem` (a copy of `written`), in the
// file's order; when `modem` is of another type, which reports none of them, they are not
// checked. Texts are compared without the white space a listing cannot show at their ends.
WriteCheck CompareWithModem(const Configuration& written, const Configuration& modem,
                            const ListedSettings& listed);

// "Send ID Delay: configuration 3 s, modem 2.5 s"
std::string FormatDifference(const CheckDifference& difference);

}  // namespace telvar
