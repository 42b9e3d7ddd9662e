#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pages/configuration.h"

namespace telvar {

enum class ModemKind {
    kTelvar1,  // the AT command modem alone
    kTelvar2,  // with the self-dialing microcontroller ("SD")
    kTelvar3,  // with the RS422/RS485 microcontroller ("MP")
};

// The simulated modem a configuration of the modem type is written for.
constexpr ModemKind SimulatedKind(ModemType modemType) {
    switch (modemType) {
        case kTelvar2:
            return ModemKind::kTelvar2;
        case kTelvar3:
            return ModemKind::kTelvar3;
        default:
            return ModemKind::kTelvar1;
    }
}

// How the microcontroller answers its call ("@@@").
enum class CallAnswer {
    kNormal,  // "OKSD" or "OKMP"
    kError,   // "ERRORSD" or "ERRORMP"
    kBoth,    // "OKSD" and "OKMP" in one answer
};

// How the microcontroller answers "M".
enum class StatusFault {
    kNone,             // the full status reply
    kNoReply,          // nothing at all
    kNoMarker,         // a line without "M="
    kShort,            // the reply cut after shortStatusLength characters
    kMalformed,        // the delays, counts, codes and version written with non-hex characters
    kGarbledSettings,  // everything between the marker and the version non-hex; the version intact
};

// A setting of the modem proper that stays at one value, whatever the commands set: a command
// of the "ACTIVE PROFILE:" listing by its name ("E", "&K", "\\N", "%C") or a register by its
// number ("S0").
struct KeptSetting {
    std::string name;
    int value = 0;
    bool operator==(const KeptSetting&) const = default;
};

// How the answer to "AT&V" is laid out.
enum class ListingLayout {
    kSimulator,    // "ACTIVE PROFILE:" then "STORED PROFILE 0:", registers as "S00:002", numbers
                   // as "0=... 1=..."
    kStoredFirst,  // a stored profile first, then "Active Profile" without its colon, commands
                   // with their "&" apart ("& K3"), "QO" for Q0, registers in hexadecimal run
                   // together in pairs ("S00:01HS01:00H"), and the numbers as "&Z0= ..."
};

struct SimFaults {
    bool silent = false;  // no byte ever comes back, not even an echo
    // An AT line starting with one of these (upper case, from its "AT") draws "ERROR" and is not
    // carried out; a single letter ("M", "X", "S", ...) makes the microcontroller refuse that
    // command or record.
    std::vector<std::string> errorOn;
    CallAnswer callAnswer = CallAnswer::kNormal;
    std::string unacknowledgedRecords;  // record letters taken without any reply (and not stored)
    StatusFault status = StatusFault::kNone;
    std::size_t shortStatusLength = 100;
    // The line drops once the modem has received this many bytes from the host.
    std::optional<std::size_t> hangUpAfterBytes;

    // A modem that keeps something other than what it was sent, for a check after writing to
    // catch. The commands are still answered as if they had been carried out.
    std::optional<std::string> storedNumber1;  // kept for every "AT&Z0=" whatever it carried
    std::optional<int> storedSendDelay;        // kept as the send delay of every "S" record
    bool unlistedNumbers = false;              // "AT&V" lists no telephone numbers
    ListingLayout listingLayout = ListingLayout::kSimulator;
    std::optional<KeptSetting> keptSetting;
    // The line loses every "AT&W0" line on its way to the modem: what the write set stays in the
    // active profile only, and stored profile 0 keeps what it held.
    bool dropStore = false;
};

// Firmware texts in the two styles the version query tells apart: the second revision's text
// holds a "P", the first one's none at all.
inline constexpr const char* kRev1FirmwareText = "V3.21 TELVAR 33600 INDUSTRIAL";
inline constexpr const char* kRev2FirmwareText = "P4.12 TELVAR V.34 33600 INDUSTRIAL";

struct SimOptions {
    ModemKind kind = ModemKind::kTelvar1;
    std::string firmwareText = kRev1FirmwareText;  // the answer to "ATI3"
    int microMajor = 1;
    int microMinor = 6;
    SimFaults faults;
};

}  // namespace telvar
