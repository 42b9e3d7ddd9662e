#include <QFileDialog>

#include "gui/qt_text.h"
#include "gui/qt_wizard_dialogs.h"

namespace telvar::gui {

std::optional<std::string> QtWizardDialogs::AskOpenFileName(const std::string& initialPath) {
    const QString path = QFileDialog::getOpenFileName(
        parent_, {}, ToQt(initialPath), QStringLiteral("Industrial Modem Files (*.tvs)"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return FromQt(path);
}

std::optional<WizardDialogs::SaveChoice> QtWizardDialogs::AskSaveFileName(
    const std::string& initialPath, const std::string& description) {
    const QString path = QFileDialog::getSaveFileName(
        parent_, {}, ToQt(initialPath), QStringLiteral("Industrial Modem Files (*.tvs)"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return SaveChoice{FromQt(path), description};
}

}  // namespace telvar::gui
