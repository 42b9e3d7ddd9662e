#pragma once

#include <string>
#include <vector>

#include "pages/setting_words.h"

namespace telvar {

struct Configuration;

// A setting two configurations hold otherwise, with both values in the words of its page and
// with their units: "Send ID Delay", "3 s", "2.5 s".
struct SettingDifference {
    const SettingDescriptor* words = nullptr;
    std::string first;
    std::string second;
};

// Every setting of a configuration file, in the file's order, whose page would show it otherwise
// in the two configurations. Values the pages show alike (two non-zero flags) are the same.
std::vector<SettingDifference> CompareConfigurations(const Configuration& first,
                                                     const Configuration& second);

}  // namespace telvar
