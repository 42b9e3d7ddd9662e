#pragma once

#include <array>
#include <string_view>

#include "config/profile_document.h"
#include "pages/settings_table.h"

namespace telvar {

// Every key of a configuration file, section by section, in the order the reader takes them.
inline constexpr std::array<ProfileDocument::SectionAndKey, kSettingCount> kConfigurationKeys = [] {
    std::array<ProfileDocument::SectionAndKey, kSettingCount> keys{};
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        keys[i] = {AllSettings()[i].section, AllSettings()[i].key};
    }
    return keys;
}();

// The texts whose carriage returns and line feeds are stored as backslash r and backslash n.
constexpr bool HoldsEscapedLineBreaks(SettingId setting) {
    return Setting(setting).codec == FileCodec::kEscapedText;
}

}  // namespace telvar
