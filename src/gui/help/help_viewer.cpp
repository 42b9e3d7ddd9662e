#include "gui/help/help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <memory>

#include "gui/desktop/window_activation.h"
#include "gui/help/help_map.h"
#include "gui/qt_text.h"

namespace telvar::gui {

HelpService::HelpService(UserMessages& messages) : messages_(messages) {}

HelpService::~HelpService() {
    // A window left without an owner is ours; once the application object is gone no widget
    // may be touched any more, and the process is ending anyway.
    if (QCoreApplication::instance() != nullptr) {
        delete window_.data();
    }
}

void HelpService::Show(const std::string& helpFolder, CModemWizardApp::HelpCommand command,
                       unsigned long context) {
    const QString folder = QFile::decodeName(QByteArray::fromStdString(helpFolder));
    const HelpTopicLookup lookup = FindHelpTopic(folder, command, context);
    if (lookup.topicPath.isEmpty()) {
        messages_.ShowMessage(FromQt(lookup.error), MessageIcon::kExclamation);
        return;
    }
    HelpWindow& window = Window();
    window.ShowTopic(lookup.topicPath, QDir(folder).filePath(QLatin1String(kHelpContentsFileName)));
    BringToFront(window);
}

HelpWindow& HelpService::Window() {
    // A window outside the modal wizard (or the terminal over it) would take no input, so the
    // help window belongs to whichever modal window asks.
    QWidget* owner = QApplication::activeModalWidget();
    if (!window_) {
        window_ = new HelpWindow(owner);
    } else if (window_->parentWidget() != owner) {
        window_->setParent(owner, Qt::Window);
    }
    return *window_;
}

CModemWizardApp::HelpViewer MakeHelpViewer(UserMessages& messages) {
    auto service = std::make_shared<HelpService>(messages);
    return [service](const std::string& helpFolder, CModemWizardApp::HelpCommand command,
                     unsigned long context) { service->Show(helpFolder, command, context); };
}

}  // namespace telvar::gui
