#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/profile_document.h"
#include "pages/setting_id.h"

namespace telvar {

// Whether the content holds at least one of the sections a configuration file keeps its
// settings in. Anything else (a sheet, a binary file, UTF-16 text) would load as the defaults.
bool HoldsConfigurationSection(const ProfileDocument& document);

// "NAME holds no TELVAR configuration (no [Modem Settings], ...)".
std::string NoConfigurationMessage(std::string_view fileName);

// A key in one of the configuration's sections that no setting has: likely mistyped, and
// ignored by loading.
struct UnknownKey {
    int line = 0;  // counted from 1
    std::string section;
    std::string key;
    bool operator==(const UnknownKey&) const = default;
};

std::vector<UnknownKey> FindUnknownKeys(const ProfileDocument& document);

// "FILE:LINE: unknown key "KEY" in [SECTION] is ignored".
std::string DescribeUnknownKey(std::string_view fileName, const UnknownKey& unknown);

// A value of the file the pages would refuse: the settings concerned (one, or several for a
// combination), the value as the file holds it, the pages' message and what they accept.
struct RefusedValue {
    std::vector<SettingId> settings;
    std::string value;
    std::string message;
    std::string allowed;  // empty for a combination
};

// What the pages refuse of the values the file holds, checked against the configuration the
// file opens as. A missing key, or an integer key left empty, takes its default and passes; so
// do the settings of a page that takes no part for the file's modem type.
std::vector<RefusedValue> RefusedValues(const ProfileDocument& document);

// "Key=value: message (allowed: range)", the value shortened and its control bytes shown as '?'.
std::string DescribeRefusal(const RefusedValue& refusal);

}  // namespace telvar
