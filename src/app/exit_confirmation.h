#pragma once

#include <optional>
#include <string_view>

namespace telvar {

class CModemWizardApp;

inline constexpr std::string_view kExitQuestionCaption = "Exit TELVAR Wizard?";
inline constexpr std::string_view kNotSavedQuestion =
    "Settings have not been saved. Do you wish to exit?";
inline constexpr std::string_view kNotWrittenQuestion =
    "Settings have not been written. Do you wish to exit?";

// Whether settings that count for the modem type were changed since the last open or save, so
// that replacing the configuration would lose them.
bool HasUnsavedSettings(const CModemWizardApp& app);

// The question Finish must ask before the wizard closes, or none when the configuration that
// counts for the modem type was saved and written. A page that the modem type does not use
// takes no part.
std::optional<std::string_view> ExitQuestion(const CModemWizardApp& app);

}  // namespace telvar
