#pragma once

#include <string>
#include <string_view>

#include "pages/settings_table.h"

namespace telvar {

// Messages that name settings to a user use the words of the setting's page: the label of its
// control, the unit after it, and its value as the page shows it ("on", "Hardware (RTS/CTS)",
// "2.5" seconds) rather than as the file stores it.

// The key as reports and scripts name a setting: the bare key, or "Section/Key" where two
// sections hold the same key ("Modem Settings/Flow Control").
std::string ReportKey(const SettingDescriptor& words);

// The value with its unit: "3 s", "on", "\"5551234\"".
std::string ShownValue(const SettingDescriptor& words, const Configuration& configuration);
std::string WithUnit(const SettingDescriptor& words, std::string_view value);

}  // namespace telvar
