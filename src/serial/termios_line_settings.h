#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>
#include <string>

#include "serial/serial_comm_config.h"

namespace telvar {

// How a bit rate is set on Linux: through its Bxxx constant, or, for the rates the modems use
// but termios has no constant for (14400, 28800, 33600), as a plain number through termios2.
struct TermiosBaud {
    speed_t constant = B0;  // B0 when the rate needs termios2
    bool needsTermios2 = false;
};

// The rates a port may be opened at; nothing for any other rate.
std::optional<TermiosBaud> LookupBaud(std::uint32_t rate);

// Each setter changes only its own bits of the value, so the tables in the tests can check one
// mapping at a time. They return false for a value the record may not hold.
void MakeRaw(termios& tios);
bool SetDataBits(termios& tios, std::uint8_t dataBits);
bool SetParity(termios& tios, std::uint8_t parity);
bool SetStopBits(termios& tios, std::uint8_t stopBits);
bool SetFlowControl(termios& tios, std::int32_t flowControl);
// Parity and framing errors and breaks arrive as marks in the data (see termios_error_marks.h)
// instead of being dropped or turned into signals.
void EnableErrorMarks(termios& tios);

// All of the above from the record, the speed included when it has a Bxxx constant. Returns
// an empty text on success, else what the record asks that cannot be set.
std::string ApplyLineSettings(termios& tios, const COXSerialCommConfig& settings);

// The first line setting that the driver did not keep, or an empty text. A pseudo-terminal
// always reports 8 data bits without parity (it has no line to put them on), so those two are
// not compared there.
std::string LineSettingsMismatch(const termios& wanted, const termios& actual, bool pseudoTerminal);

// True when a rate the driver reports is close enough to the one asked for that the modem still
// reads the line (a UART can be off by about 2 % per side).
bool BaudMatches(std::uint32_t requested, std::uint32_t actual);

}  // namespace telvar
