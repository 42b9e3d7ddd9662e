#pragma once

#include "app/wizard_pages.h"
#include "gui/widgets/wizard_page_view.h"

namespace telvar::gui {

struct WizardServices;

// The last page: saving to a file, the terminal, writing into the modem, checking what the
// modem holds, and Finish after the exit question.
class WriteConfigPage : public WizardPageView {
    Q_OBJECT
public:
    WriteConfigPage(const WizardPageInfo& info, WizardServices& services,
                    QWidget* parent = nullptr);

    bool OnSetActive() override;
    bool OnWizardFinish() override;

private:
    void OpenTerminal();
    void WriteToModem();
    void CheckModem();
    // Says which page and field hold a value the pages refuse, and shows that page.
    bool RefusesTheConfiguration();

    WizardServices& services_;
};

}  // namespace telvar::gui
