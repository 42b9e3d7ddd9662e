#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string_view>

namespace telvar::gui {

// The client messages with which a program asks the X11 desktop for something. Each is sent to
// the root window and flushed at once.

// A startup-notification message, such as "remove: ID=...", in its 20-byte pieces.
void SendStartupMessage(xcb_connection_t* connection, xcb_window_t root, std::string_view message);

// Asks the window manager to activate window as an application's own request (not a pager's),
// made for the user's action at timestamp.
void RequestActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                         std::uint32_t timestamp);

}  // namespace telvar::gui
