#pragma once

#include <string>
#include <vector>

#include "modem/read/modem_reading.h"
#include "pages/configuration_differences.h"

namespace telvar::gui {

inline constexpr std::string_view kReadModemCaption = "Read Configuration from the Modem";
inline constexpr std::string_view kReadReplacesQuestion =
    "Settings have not been saved. Do you wish to replace them with the modem's configuration?";

// The closing message of a read, in the pages' words, one setting a line: how the modem named
// itself, what the read changed ("Send ID Delay: 3 s -> 2.5 s"), then what it could not read
// and why. A failed read gives its own message.
std::string ModemReadingMessage(const ModemReading& reading,
                                const std::vector<SettingDifference>& changes);

}  // namespace telvar::gui
