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
    // The port reports its modem lines and DSR said it; else a probe was answered or not.
    bool byDataSetReady = false;
};

// How often a fixed cable is looked at: its modem lines are cheap to read; a probe costs the
// modem a line, and a cable without modem lines is probed this often.
inline constexpr std::chrono::milliseconds kDataSetReadyInterval{250};
inline constexpr std::chrono::milliseconds kProbeInterval{2000};
// How long a probe waits for the modem's "OK".
inline constexpr std::chrono::milliseconds kProbeAnswerWait{1000};

// Opens the port with the settings and looks: DSR where the port reports modem lines, else "AT"
// and an "OK" within kProbeAnswerWait. A port that cannot be opened (the adapter is unplugged,
// a device server refuses) has no modem on it.
Presence LookForModem(const SerialPortFactory& makePort, const COXSerialCommConfig& settings,
                      Clock& clock);

}  // namespace telvar
