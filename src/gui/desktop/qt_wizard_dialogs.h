#pragma once

#include <QPointer>
#include <QWidget>

#include "gui/wizard_dialogs.h"

namespace telvar::gui {

// The wizard's dialogs on screen: message boxes over the wizard, captioned with the application
// title unless they have a caption of their own, and the file dialogs with the description.
class QtWizardDialogs : public WizardDialogs {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(std::string_view text, MessageIcon icon) override;
    bool AskYesNo(std::string_view question) override;
    bool AskYesNo(std::string_view caption, std::string_view question, MessageIcon icon) override;
    std::optional<std::string> AskOpenFileName(const std::string& initialPath) override;
    std::optional<SaveChoice> AskSaveFileName(const std::string& initialPath,
                                              const std::string& description) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace telvar::gui
