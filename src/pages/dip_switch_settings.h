#pragma once

#include <array>
#include <string>

#include "pages/com_setup.h"
#include "pages/rs485_setup.h"

namespace telvar {

// One of the RS422/485 page's pictures of the modem's 8-position DIP switch: switch n is On
// (Closed) when bit n - 1 of onSwitches is set. The "Don't Care" picture shows no switches.
struct DipSwitchPattern {
    int controlId;
    bool dontCare;
    unsigned onSwitches;
};

inline constexpr std::array<DipSwitchPattern, 11> kDipSwitchPictures = {{
    {1121, true, 0},
    {1122, false, 0b1100'0000},  // 7, 8
    {1123, false, 0},
    {1124, false, 0b1100'0000},  // 7, 8
    {1125, false, 0b0011'0011},  // 1, 2, 5, 6
    {1126, false, 0b0000'0011},  // 1, 2
    {1127, false, 0b0100'0011},  // 1, 2, 7
    {1128, false, 0b0011'1100},  // 3 to 6
    {1129, false, 0},
    {1130, false, 0b1111'1100},  // 3 to 8
    {1131, false, 0b0111'0011},  // 1, 2, 5, 6, 7
}};

// The control id of the picture recommended for the working mode and stations.
int RecommendedDipSwitchPicture(const Rs485Settings& working);

// "Baud Rate = 9600, Data Bits = 8, Parity = None, Stop Bits = 1": the COM line that the field
// devices on the network must match.
std::string Rs485LineSummary(const ComSettings& com);

}  // namespace telvar
