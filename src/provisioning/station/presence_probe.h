#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "link/clock.h"
#include "link/modem_seams.h"
#include "serial/serial_comm_config.h"

namespace telvar {

// Whether a modem is on a fixed cable, and how that was found.
struct Presence {
    bool present = false;
    // The port reports its modem lines, so that it is cheap to look at again soon.
    bool reportsLines = false;
    // A probe was sent.
    bool probed = false;
};

// How often a fixed cable is looked at: its modem lines are cheap to read; a probe costs the
// modem a line, and a cable without modem lines is probed this often.
inline constexpr std::chrono::milliseconds kDataSetReadyInterval{250};
inline constexpr std::chrono::milliseconds kProbeInterval{2000};
// How long a probe waits for the modem's "OK" on a cable; a network link adds its round trip.
inline constexpr std::chrono::milliseconds kProbeAnswerWait{1000};

// Opens the port with the settings and looks: a modem is there when DSR is up, where the port
// reports its modem lines; else, when probe is true, when it answers "AT" with "OK" within
// kProbeAnswerWait. The probe also serves where DSR stays down, as on a cable or an adapter that
// does not carry it. A port that cannot be opened (the adapter is unplugged, a device server
// refuses) has no modem on it.
Presence LookForModem(const SerialPortFactory& makePort, const COXSerialCommConfig& settings,
                      Clock& clock, bool probe);

}  // namespace telvar
