#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace telvar {

// The modem-to-modem speeds the Modem Parameters page offers for a modem type: the microcontroller
// models cannot go below 2400 bit/s.
std::vector<std::string_view> ModemSpeedItems(int modemType);

// The item a speed list shows for a speed text: the first that begins with it, else the one that
// begins with "9600"; -1 when neither is there.
int SpeedItemToSelect(std::span<const std::string_view> items, std::string_view speedText);

}  // namespace telvar
