#pragma once

#include <string>
#include <string_view>

#include "app/modem_wizard_app.h"
#include "link/modem_seams.h"
#include "link/user_messages.h"
#include "modem/write_check.h"

namespace telvar {

inline constexpr std::string_view kModemHoldsConfigurationMessage =
    "The modem holds this configuration.";

// The closing message of a check of the modem against the configuration.
struct CheckVerdict {
    std::string text;
    MessageIcon icon = MessageIcon::kNone;
    bool operator==(const CheckVerdict&) const = default;
};

// kModemHoldsConfigurationMessage with the information icon when the modem listed every setting
// as the configuration has it; otherwise, with the warning icon, the differences one a line and
// the settings that could not be checked, or why the modem could not be read.
CheckVerdict CheckVerdictOf(const WriteCheckResult& result);

// "Check Modem Configuration": reads back what the modem holds (as the check after a write does,
// on the configuration's port and line) and ends with the verdict's message box. The configuration
// stays as it is. True when the modem holds it with nothing left unchecked.
bool CheckModemConfiguration(const CModemWizardApp& app, const ModemSeams& seams);

}  // namespace telvar
