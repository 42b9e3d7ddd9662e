#pragma once

#include <string>

#include "pages/com_setup.h"
#include "pages/rs485_setup.h"

namespace telvar {

inline constexpr std::size_t kRs485RecordLength = 13;

// "RS422/RS485 Mode" 0 (4 Wire RS422) -> 3, 1 (2 Wire RS485) -> 1, 2 (4 Wire RS485) -> 2,
// 3 (port disabled) -> 0; any other value is passed on as it is.
int PortModeCode(int rs485Mode);

// The "C" record: port mode, station bits, the constant 0x16, baud code, line format code, sum.
std::string BuildRS485Record(const Rs485Settings& rs485, const ComSettings& com);

}  // namespace telvar
