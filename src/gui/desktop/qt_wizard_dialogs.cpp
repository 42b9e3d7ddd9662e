/*
 * Shows the wizard's messages, questions and file dialogs as modal Qt windows over parent_. Each
 * call blocks in exec() until the user answers, then reduces the outcome to a plain value:
 * nothing, a bool or an optional.
 */
#include "gui/desktop/qt_wizard_dialogs.h"

#include <QFile>
#include <QMessageBox>

#include "gui/desktop/file_preview.h"
#include "gui/qt_text.h"
#include "res/string_table.h"

namespace telvar::gui {
namespace {

// kNone, like a value outside the enumeration, leaves the switch and gets a box without an icon.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kStop:
            return QMessageBox::Critical;
        case MessageIcon::kExclamation:
            return QMessageBox::Warning;
        case MessageIcon::kInformation:
            return QMessageBox::Information;
        case MessageIcon::kQuestion:
            return QMessageBox::Question;
        case MessageIcon::kNone:
            break;
    }
    return QMessageBox::NoIcon;
}

QString AppTitle() {
    return ToQt(LoadString(IDS_APP_TITLE));
}

}  // namespace

void QtWizardDialogs::ShowMessage(std::string_view text, MessageIcon icon) {
    // parent_ is a QPointer, so once the parent widget is destroyed it reads as null and the box
    // opens without a parent.
    QMessageBox box(BoxIcon(icon), AppTitle(), ToQt(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtWizardDialogs::AskYesNo(std::string_view question) {
    return AskYesNo(LoadString(IDS_APP_TITLE), question, MessageIcon::kQuestion);
}

bool QtWizardDialogs::AskYesNo(std::string_view caption, std::string_view question,
                               MessageIcon icon) {
    QMessageBox box(BoxIcon(icon), ToQt(caption), ToQt(question),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Only Yes gives true; dismissing the box counts as No.
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtWizardDialogs::AskOpenFileName(const std::string& initialPath) {
    CFilePreview dialog(true, QFile::decodeName(QByteArray::fromStdString(initialPath)), parent_);
    // Acceptance alone is not enough: an empty path also yields nothing, so a returned path is
    // never empty.
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenPath().empty()) {
        return std::nullopt;
    }
    return dialog.ChosenPath();
}

std::optional<WizardDialogs::SaveChoice> QtWizardDialogs::AskSaveFileName(
    const std::string& initialPath, const std::string& description) {
    CFilePreview dialog(false, QFile::decodeName(QByteArray::fromStdString(initialPath)), parent_);
    dialog.SetDescription(description);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenPath().empty()) {
        return std::nullopt;
    }
    // Both values are read while the dialog still exists; the description is the one it holds
    // after exec(), not the argument.
    return SaveChoice{dialog.ChosenPath(), dialog.Description()};
}

}  // namespace telvar::gui
