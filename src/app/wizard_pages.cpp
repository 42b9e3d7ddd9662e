#include "app/wizard_pages.h"

#include "pages/read_config.h"

namespace telvar {

bool PageAcceptsActivation(WizardPage page, int modemType) {
    switch (page) {
        case WizardPage::SelfDial:
            return modemType == kTelvar2;
        case WizardPage::Rs485:
            return modemType == kTelvar3;
        default:
            return true;
    }
}

}  // namespace telvar
