/*
 * Runs the open and save file dialogs modally and returns the chosen path, or nothing when the
 * user backs out or the accepted dialog holds no path.
 */
#include <QFile>

#include "gui/desktop/file_preview.h"
#include "gui/desktop/qt_wizard_dialogs.h"

namespace telvar::gui {

std::optional<std::string> QtWizardDialogs::AskOpenFileName(const std::string& initialPath) {
    CFilePreview dialog(true, QFile::decodeName(QByteArray::fromStdString(initialPath)), parent_);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenPath().empty()) {
        return std::nullopt;
    }
    return dialog.ChosenPath();
}

std::optional<WizardDialogs::SaveChoice> QtWizardDialogs::AskSaveFileName(
    const std::string& initialPath, const std::string& description) {
    CFilePreview dialog(false, QFile::decodeName(QByteArray::fromStdString(initialPath)), parent_);
    // Set before exec() and read back after it, so the caller receives the description as the
    // dialog holds it at the end.
    dialog.SetDescription(description);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenPath().empty()) {
        return std::nullopt;
    }
    return SaveChoice{dialog.ChosenPath(), dialog.Description()};
}

}  // namespace telvar::gui
