#include "gui/desktop/window_activation.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gui/desktop/startup_notification.h"
#include "gui/desktop/x11_window_messages.h"

namespace telvar::gui {
namespace {

// A token goes into the environment or into a client message: one with control characters
// (a zero byte would cut it short) is not one a launcher made.
bool IsUsableToken(const std::string& token) {
    return !token.empty() && std::none_of(token.begin(), token.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

// False when the application does not run on X11.
bool ActivateOnX11(QWidget& window, const std::string& startupId) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = RootOf(connection, id);
    if (root == XCB_WINDOW_NONE) {
        return false;
    }
    if (const std::optional<std::uint32_t> time = LaunchTimestamp(startupId)) {
        RequestActiveWindow(connection, root, id, *time);
    } else {
        window.activateWindow();
    }
    SendStartupMessage(connection, root, StartupRemoveMessage(startupId));
    return true;
}

// Qt's Wayland plugin activates with the token it finds in XDG_ACTIVATION_TOKEN, and takes it
// out when it does; it must not stay there for the programs this one starts.
void ActivateOnWayland(QWidget& window, const std::string& token) {
    qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
    window.activateWindow();
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace

std::string LaunchActivationToken() {
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        if (const char* token = std::getenv(name); token != nullptr && *token != '\0') {
            return token;
        }
    }
    return {};
}

void BringToFront(QWidget& window, const std::string& activationToken) {
    if (window.isMinimized()) {
        window.showNormal();
    } else {
        window.show();
    }
    window.raise();
    const QString platform = QGuiApplication::platformName();
    if (IsUsableToken(activationToken)) {
        if (platform == QLatin1String("xcb") && ActivateOnX11(window, activationToken)) {
            return;
        }
        if (platform.startsWith(QLatin1String("wayland"))) {
            ActivateOnWayland(window, activationToken);
            return;
        }
    }
    window.activateWindow();
}

}  // namespace telvar::gui
