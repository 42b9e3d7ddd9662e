#pragma once

#include <string>

#include "pages/modem_setup.h"
#include "pages/selfdial_setup.h"

namespace telvar {

// The AT command lines a write sends for the modem's own settings. Each returns one complete
// line ending in "\r\n", built from committed values only; the text is assembled by appending,
// never by using built text as a format.

// "AT&Z0=" + "Phone Number1" (slot 0) or "AT&Z1=" + "Phone Number2" (slot 1); "AT\r\n" for an
// empty number. Any slot other than 1 is slot 0.
std::string BuildStoredNumberCommand(const SelfDialSettings& selfDial, int slot);

// Echo, DTR, carrier, error correction, compression, flow control, auto-answer and power saving.
std::string BuildModemOptionsCommand(const ModemSettings& modem);

// The "AT+MS=" line. form 2 selects the V34 modulation, any other value "11".
std::string BuildModulationCommand(const ModemSettings& modem, int form);

// "User String" with "AT" put in front unless it starts with "AT" in any case.
std::string BuildUserCommand(const ModemSettings& modem);

}  // namespace telvar
