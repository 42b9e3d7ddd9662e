/*
 * Answers the session manager's commit request by deciding in MayEnd whether the session may end,
 * and cancels the shutdown when it may not.
 */
#include "gui/desktop/session_end_question.h"

#include <QGuiApplication>
#include <QSessionManager>

#include "app/exit_confirmation.h"
#include "gui/pages/exit_question.h"
#include "gui/runner/operation_runner.h"
#include "gui/wizard_services.h"

namespace telvar::gui {

SessionEndQuestion::SessionEndQuestion(WizardServices& services) {
    connect(qApp, &QGuiApplication::commitDataRequest, this, [&services](QSessionManager& manager) {
        bool interacting = false;
        const bool mayEnd = MayEnd(services, [&] {
            interacting = manager.allowsInteraction();
            return interacting;
        });
        // Only a granted interaction is released; when MayEnd returns without asking, or
        // permission is refused, the flag stays false.
        if (interacting) {
            manager.release();
        }
        if (!mayEnd) {
            manager.cancel();
        }
    });
}

// The order of the tests matters: mayAsk comes last because it requests interaction from the
// session manager, which should happen only when a question will follow.
bool SessionEndQuestion::MayEnd(WizardServices& services, const std::function<bool()>& mayAsk) {
    // While an operation runs nothing is asked, and the configuration is not looked at either.
    if (services.operations.IsRunning() || !ExitQuestion(services.app) || !mayAsk()) {
        return true;
    }
    return ConfirmExit(services.app, services.dialogs);
}

}  // namespace telvar::gui
