#include "gui/desktop/file_hand_over.h"

#include <QApplication>

#include "app/exit_confirmation.h"
#include "app/modem_wizard_app.h"
#include "gui/desktop/modem_wizard.h"
#include "gui/desktop/window_activation.h"
#include "gui/pages/read_config_page.h"
#include "gui/runner/operation_runner.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/wizard_dialogs.h"

namespace telvar::gui {

std::string ReplaceSettingsQuestion(const std::string& file) {
    return "Settings have not been saved. Do you wish to open " + file + "?";
}

std::string NotOpenedForEntryMessage(const std::string& file) {
    return "The configuration file " + file +
           " was not opened: the entry on this page must be corrected first.";
}

FileHandOver::FileHandOver(ModemWizard& wizard) : wizard_(wizard) {
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &FileHandOver::OpenWaiting);
}

void FileHandOver::Activate(const std::string& file, const std::string& activationToken) {
    BringToFront(wizard_.Frame(), activationToken);
    if (!file.empty()) {
        Open(file);
    }
}

void FileHandOver::Open(const std::string& file) {
    waiting_ = file;
    OpenWaiting();
}

bool FileHandOver::Busy() const {
    // The wizard's own window counts as free even when it runs modally.
    const QWidget* modal = QApplication::activeModalWidget();
    return opening_ || wizard_.Services().operations.IsRunning() ||
           (modal != nullptr && modal != &wizard_.Frame()) ||
           QApplication::activePopupWidget() != nullptr;
}

void FileHandOver::OpenWaiting() {
    if (!waiting_) {
        retry_.stop();
        return;
    }
    if (Busy()) {
        retry_.start();
        return;
    }
    retry_.stop();
    const std::string file = std::move(*waiting_);
    waiting_.reset();
    opening_ = true;
    OpenNow(file);
    opening_ = false;
    // One more may have arrived while a question or a message was open.
    OpenWaiting();
}

void FileHandOver::OpenNow(const std::string& file) {
    WizardServices& services = wizard_.Services();
    WizardFrame& frame = wizard_.Frame();
    // Leaving the page as Back and Next do: an entry it refuses keeps the page and the
    // configuration. The page has said what is wrong with the entry; the user learns too that
    // the file was not opened, rather than waiting for it.
    if (WizardPageView* active = frame.ActivePage(); active != nullptr && !active->OnKillActive()) {
        services.dialogs.ShowMessage(NotOpenedForEntryMessage(file), MessageIcon::kExclamation);
        return;
    }
    // On the first page before the question and the loading: a field that takes its text when it
    // loses the focus does so now, so that the question knows of it and the file's values are
    // not overwritten with it afterwards.
    frame.Start();
    if (HasUnsavedSettings(services.app) &&
        !services.dialogs.AskYesNo(kReplaceSettingsCaption, ReplaceSettingsQuestion(file),
                                   MessageIcon::kQuestion)) {
        return;
    }
    if (auto* readConfig = qobject_cast<ReadConfigPage*>(frame.Page(0))) {
        readConfig->OpenPath(file, MissingFile::kRefuse);
    }
}

}  // namespace telvar::gui
