/*
 * Renders each setting of both configurations as page text and keeps the pairs whose texts differ.
 */
#include "pages/configuration_differences.h"

namespace telvar {

std::vector<SettingDifference> CompareConfigurations(const Configuration& first,
                                                     const Configuration& second) {
    std::vector<SettingDifference> differences;
    for (const SettingDescriptor& words : AllSettings()) {
        std::string firstValue = ShownValue(words, first);
        std::string secondValue = ShownValue(words, second);
        if (firstValue != secondValue) {
            // The entry points at the descriptor itself, so the list behind AllSettings() must
            // outlive the result.
            differences.push_back({&words, std::move(firstValue), std::move(secondValue)});
        }
    }
    return differences;
}

}  // namespace telvar
