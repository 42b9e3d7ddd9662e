#include "gui/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/modem_wizard_app.h"
#include "gui/qt_text.h"
#include "gui/wizard_frame.h"

namespace telvar::gui {

PlaceholderPage::PlaceholderPage(const WizardPageInfo& info, CModemWizardApp& app, QWidget* parent)
    : WizardPageView(info.templateId, info.captionId, parent), page_(info.page), app_(app) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(ToQt(LoadString(info.captionId)), this);
    title->setWordWrap(true);
    layout->addWidget(title);
    layout->addStretch(1);
}

bool PlaceholderPage::OnSetActive() {
    if (!PageAcceptsActivation(page_, app_.ModemType())) {
        return false;
    }
    if (page_ == WizardPage::Modem) {
        // The Modem Parameters page commits at every activation, which clears its flags.
        app_.modemSetup.UpdateControls(false);
        app_.modemSetup.CommitControls();
    } else if (page_ == WizardPage::SelfDial) {
        app_.selfdialSetup.UpdateControls(false);
    }
    const bool first = page_ == WizardPage::ReadConfig;
    const bool last = page_ == WizardPage::WriteConfig;
    frame()->SetWizardButtons((first ? 0 : WizardFrame::kBack) |
                              (last ? WizardFrame::kFinish : WizardFrame::kNext));
    return true;
}

}  // namespace telvar::gui
