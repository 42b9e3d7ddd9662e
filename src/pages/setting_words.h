#pragma once

#include <span>
#include <string>
#include <string_view>

namespace telvar {

struct Configuration;

// A setting as the wizard's pages show it: the label of its control, the unit after it, and its
// value in the page's words ("on", "Hardware (RTS/CTS)", "2.5" seconds) rather than as the file
// stores it. Messages that name settings to a user use these words.
struct SettingWords {
    std::string_view section;
    std::string_view key;
    std::string_view label;
    std::string_view unit;  // "s", "min", "rings", "bit/s"; empty for none
    std::string (*value)(const Configuration&);
};

// Every setting of a configuration file, in the file's order. The labels are unique.
std::span<const SettingWords> AllSettingWords();

// Nothing for a key no section holds.
const SettingWords* FindSettingWords(std::string_view section, std::string_view key);

// The key as reports and scripts name a setting: the bare key, or "Section/Key" where two
// sections hold the same key ("Modem Settings/Flow Control").
std::string ReportKey(const SettingWords& words);

// The value with its unit: "3 s", "on", "\"5551234\"".
std::string ShownValue(const SettingWords& words, const Configuration& configuration);
std::string WithUnit(const SettingWords& words, std::string_view value);

// A text as messages show it: in double quotes, with line ends, tabs, quotes and backslashes
// written as C escapes, so that it stays on one line and an empty text is seen.
std::string QuotedText(std::string_view text);

}  // namespace telvar
