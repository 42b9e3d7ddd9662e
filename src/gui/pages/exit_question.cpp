#include "gui/pages/exit_question.h"

#include "app/exit_confirmation.h"
#include "gui/wizard_dialogs.h"

namespace telvar::gui {

bool ConfirmExit(const CModemWizardApp& app, WizardDialogs& dialogs) {
    const std::optional<std::string_view> question = ExitQuestion(app);
    return !question || dialogs.AskYesNo(kExitQuestionCaption, *question, MessageIcon::kQuestion);
}

}  // namespace telvar::gui
