#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "pages/com_setup.h"

namespace telvar {

// The baud rates the COM page offers for the modem type, as the list's texts. The microcontroller
// models talk at 2400 to 57600 only; no modem's port runs at 28800 or 33600.
std::vector<std::string_view> ComBaudList(int modemType);

// The list entry that shows baudText: the first that begins with it, else "9600" (the display
// falls back; the committed rate stays until the next commit). -1 when the list has neither.
int ComBaudListSelection(const std::vector<std::string_view>& list, std::string_view baudText);

// Why the working line settings cannot go on to the next page, or nothing when they can. The
// self-dialing modem's microcontroller takes only characters of 10 or 11 bits, start bit
// included.
std::optional<std::string_view> ComLineFormatError(int modemType, const ComWorking& working);

}  // namespace telvar
