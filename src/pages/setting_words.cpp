#include "pages/setting_words.h"

#include <algorithm>
#include <cstdio>

#include "pages/field_validation.h"
#include "pages/settings_table.h"

namespace telvar {
namespace shown {

std::string Flag(bool flag) {
    return flag ? "on" : "off";
}

std::string Item(ValueList list, int index) {
    const std::string_view text = ListText(list, index);
    return text.empty() ? std::to_string(index) : std::string(text);
}

std::string Choice(std::span<const std::string_view> choices, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < choices.size()
               ? std::string(choices[static_cast<std::size_t>(index)])
               : std::to_string(index);
}

std::string Number(int value) {
    return std::to_string(value);
}

std::string Seconds(int tenths) {
    return FormatShortNumber(tenths / 10.0);
}

std::string Minutes(int tenths) {
    return FormatShortNumber(tenths / 600.0);
}

}  // namespace shown

std::string ReportKey(const SettingDescriptor& words) {
    const auto sharing =
        std::count_if(AllSettings().begin(), AllSettings().end(),
                      [&](const SettingDescriptor& w) { return w.key == words.key; });
    return sharing > 1 ? std::string(words.section) + "/" + std::string(words.key)
                       : std::string(words.key);
}

std::string WithUnit(const SettingDescriptor& words, std::string_view value) {
    return words.unit.empty() ? std::string(value)
                              : std::string(value) + " " + std::string(words.unit);
}

std::string ShownValue(const SettingDescriptor& words, const Configuration& configuration) {
    return WithUnit(words, words.value(configuration));
}

std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '\r':
                quoted += "\\r";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '"':
            case '\\':
                quoted += '\\';
                quoted += c;
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                    quoted += hex;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

}  // namespace telvar
