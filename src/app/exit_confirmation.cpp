#include "app/exit_confirmation.h"

#include "app/modem_wizard_app.h"

namespace telvar {
namespace {

template <class Flag>
bool AnyClear(const CModemWizardApp& app, Flag flag) {
    if (!flag(app.comSetup) || !flag(app.modemSetup)) {
        return true;
    }
    switch (app.ModemType()) {
        case kTelvar2:
            return !flag(app.selfdialSetup);
        case kTelvar3:
            return !flag(app.rs485Setup);
        default:
            return false;
    }
}

}  // namespace

bool HasUnsavedSettings(const CModemWizardApp& app) {
    return AnyClear(app, [](const SettingPage& page) { return page.saved; });
}

std::optional<std::string_view> ExitQuestion(const CModemWizardApp& app) {
    if (HasUnsavedSettings(app)) {
        return kNotSavedQuestion;
    }
    if (AnyClear(app, [](const SettingPage& page) { return page.written; })) {
        return kNotWrittenQuestion;
    }
    return std::nullopt;
}

}  // namespace telvar
