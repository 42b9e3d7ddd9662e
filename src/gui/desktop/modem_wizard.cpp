/*
 * Builds the wizard from a frame, a runner that ties modem operations to that frame, and the
 * services the pages share. The constructor registers a factory and an activation check for each
 * page, sets the help handler, and starts the frame last.
 */
#include "gui/desktop/modem_wizard.h"

#include "app/modem_wizard_app.h"
#include "gui/pages/page_views.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/widgets/wizard_page_view.h"

namespace telvar::gui {

ModemWizard::ModemWizard(WizardServices services)
    : frame_(std::make_unique<WizardFrame>(QStringLiteral("Modem Wizard"))),
      operations_(services.operations, *frame_),
      services_{services.app,
                services.dialogs,
                operations_,
                std::move(services.ports),
                std::move(services.openTerminal),
                std::move(services.planRun)} {
    // The lambdas refer to the member services_, not to the moved-from parameter, so they must not
    // outlive this object.
    for (const WizardPageInfo& info : kWizardPages) {
        frame_->AddPage([this, info] { return MakePageView(info, services_); },
                        [&app = services_.app, page = info.page] {
                            return PageAcceptsActivation(page, app.ModemType());
                        });
    }
    frame_->SetHelpHandler([&app = services_.app](unsigned long context) { app.WinHelp(context); });
    frame_->Start();
}

ModemWizard::~ModemWizard() = default;

}  // namespace telvar::gui
