#pragma once

#include <string>

class QWidget;

namespace telvar::gui {

// The token the desktop's launcher gave this start, with which a window may take the front:
// XDG_ACTIVATION_TOKEN (Wayland), else DESKTOP_STARTUP_ID (X11); empty when neither is set.
// Read it before the application object exists, which may take it out of the environment.
std::string LaunchActivationToken();

// Restores window when minimised, raises it and gives it the focus, on behalf of a later start
// that handed over with activationToken. On Wayland the compositor grants the focus only with
// such a token; on X11 the token's time lets the window manager give the front, and the
// launcher's feedback for that start ends.
void BringToFront(QWidget& window, const std::string& activationToken = {});

}  // namespace telvar::gui
