#pragma once

#include <array>
#include <string_view>

#include "pages/com_setup.h"

namespace telvar {

// The one-byte codes with which the microcontroller learns the line between the field device and
// the modem. The self-dial read-back decodes them in the opposite direction.

struct BaudCodeEntry {
    int baudRate;
    int code;
};

inline constexpr std::array<BaudCodeEntry, 8> kBaudCodes{{
    {2400, 0},
    {4800, 1},
    {9600, 2},
    {14400, 3},
    {19200, 4},
    {38400, 5},
    {57600, 6},
    {115200, 7},
}};

// A rate the table lacks is sent as 9600's code.
inline constexpr int kDefaultBaudCode = 2;

int BaudCode(int baudRate);

// From the texts the COM page's lists show: "7" or "8"; "Even", "Odd", "None", "Mark", "Space";
// "1" or "2". Any data bits text but "7" counts as 8, any stop bits text but "2" as 1, and a
// parity text outside the five names as "Even".
int LineFormatCode(std::string_view dataBits, std::string_view parity, std::string_view stopBits);

// The same from the COM page's committed list indexes.
int LineFormatCode(const ComSettings& com);

}  // namespace telvar
