#include "gui/desktop/x11_window_messages.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gui/desktop/startup_notification.h"

namespace telvar::gui {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_client_message_event_t ClientMessage(xcb_window_t window, xcb_atom_t type,
                                         std::uint8_t format) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = format;
    event.window = window;
    event.type = type;
    return event;
}

void Send(xcb_connection_t* connection, xcb_window_t root, std::uint32_t mask,
          const xcb_client_message_event_t& event) {
    // xcb_send_event copies 32 bytes; the client message event is exactly that long.
    xcb_send_event(connection, 0, root, mask, reinterpret_cast<const char*>(&event));
}

}  // namespace

void SendStartupMessage(xcb_connection_t* connection, xcb_window_t root, std::string_view message) {
    const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    bool first = true;
    for (const StartupMessagePiece& piece : StartupMessagePieces(message)) {
        xcb_client_message_event_t event = ClientMessage(root, first ? begin : more, 8);
        std::copy(piece.begin(), piece.end(), event.data.data8);
        Send(connection, root, XCB_EVENT_MASK_PROPERTY_CHANGE, event);
        first = false;
    }
    xcb_flush(connection);
}

void RequestActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                         std::uint32_t timestamp) {
    constexpr std::uint32_t kFromApplication = 1;
    xcb_client_message_event_t event =
        ClientMessage(window, Atom(connection, "_NET_ACTIVE_WINDOW"), 32);
    event.data.data32[0] = kFromApplication;
    event.data.data32[1] = timestamp;
    event.data.data32[2] = XCB_WINDOW_NONE;
    Send(connection, root,
         XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, event);
    xcb_flush(connection);
}

}  // namespace telvar::gui
