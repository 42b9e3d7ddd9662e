#pragma once

#include <QPointer>
#include <string>

#include "app/modem_wizard_app.h"
#include "gui/help/help_window.h"
#include "pages/user_messages.h"

namespace telvar::gui {

// Shows the help requests of CModemWizardApp::WinHelp: finds the topic in the help folder and
// shows it in the one help window, or tells the user, once per request, which path was missing.
class HelpService {
public:
    explicit HelpService(UserMessages& messages);
    ~HelpService();
    HelpService(const HelpService&) = delete;
    HelpService& operator=(const HelpService&) = delete;

    void Show(const std::string& helpFolder, CModemWizardApp::HelpCommand command,
              unsigned long context);

    // The help window once a topic was shown; null before.
    HelpWindow* window() const { return window_; }

private:
    HelpWindow& Window();

    UserMessages& messages_;
    QPointer<HelpWindow> window_;
};

// The viewer to give CModemWizardApp::helpViewer; messages must outlive it.
CModemWizardApp::HelpViewer MakeHelpViewer(UserMessages& messages);

}  // namespace telvar::gui
