// The client messages with which the running wizard answers a later start on X11, sent to a
// real X server (Xvfb) and read by a second client, as the window manager and the launcher read
// them. Skipped where there is no Xvfb.
#include "gui/desktop/x11_window_messages.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace telvar::gui {
namespace {

constexpr int kWaitMs = 10000;

// An X server of the test's own, on the display number it picked.
class XServer {
public:
    XServer() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            return;
        }
        // With -displayfd the server picks a free display and says its number once it listens.
        server_.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        while (!server_.canReadLine() && server_.waitForReadyRead(kWaitMs)) {
        }
        const QByteArray number = server_.readLine().trimmed();
        if (!number.isEmpty()) {
            display_ = ":" + number.toStdString();
        }
    }
    ~XServer() {
        server_.kill();
        server_.waitForFinished(kWaitMs);
    }

    // Empty when no server runs.
    const std::string& Display() const { return display_; }

private:
    QProcess server_;
    std::string display_;
};

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The client messages that reach the listener until count of them came, or the wait ended.
std::vector<xcb_client_message_event_t> ClientMessages(xcb_connection_t* listener, size_t count) {
    std::vector<xcb_client_message_event_t> messages;
    const QDeadlineTimer deadline(kWaitMs);
    while (messages.size() < count && !deadline.hasExpired()) {
        Event event(xcb_poll_for_event(listener), &std::free);
        if (!event) {
            pollfd wait{xcb_get_file_descriptor(listener), POLLIN, 0};
            ::poll(&wait, 1, static_cast<int>(deadline.remainingTime()));
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            messages.push_back(*reinterpret_cast<xcb_client_message_event_t*>(event.get()));
        }
    }
    return messages;
}

class X11MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (server.Display().empty()) {
            GTEST_SKIP() << "no Xvfb to send X11 messages to";
        }
        int screenNumber = 0;
        listener.reset(xcb_connect(server.Display().c_str(), &screenNumber));
        sender.reset(xcb_connect(server.Display().c_str(), nullptr));
        ASSERT_EQ(xcb_connection_has_error(listener.get()), 0);
        ASSERT_EQ(xcb_connection_has_error(sender.get()), 0);
        root = xcb_setup_roots_iterator(xcb_get_setup(listener.get())).data->root;
        // What a launcher and a window manager listen to on the root window.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(listener.get(), root, XCB_CW_EVENT_MASK, &mask);
        // A round trip: the server listens on the listener's behalf before anything is sent.
        std::free(xcb_get_input_focus_reply(listener.get(), xcb_get_input_focus(listener.get()),
                                            nullptr));
    }

    XServer server;
    Connection listener{nullptr, &xcb_disconnect};
    Connection sender{nullptr, &xcb_disconnect};
    xcb_window_t root = XCB_WINDOW_NONE;
};

TEST_F(X11MessagesTest, AStartupMessageArrivesInPiecesThatJoinToIt) {
    const std::string message = "remove: ID=\"kwin launch 4242\\\"x\"";
    SendStartupMessage(sender.get(), root, message);

    const auto messages = ClientMessages(listener.get(), message.size() / 20 + 1);
    ASSERT_EQ(messages.size(), message.size() / 20 + 1);
    std::string joined;
    for (size_t i = 0; i < messages.size(); ++i) {
        const xcb_atom_t type =
            Atom(listener.get(), i == 0 ? "_NET_STARTUP_INFO_BEGIN" : "_NET_STARTUP_INFO");
        EXPECT_EQ(messages[i].type, type) << "piece " << i;
        EXPECT_EQ(messages[i].format, 8);
        EXPECT_EQ(messages[i].window, root);
        joined.append(reinterpret_cast<const char*>(messages[i].data.data8), 20);
    }
    EXPECT_EQ(joined.substr(0, joined.find('\0')), message);
}

TEST_F(X11MessagesTest, AnActivationRequestNamesTheWindowAndTheLaunchTime) {
    const xcb_window_t window = xcb_generate_id(sender.get());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(sender.get())).data;
    xcb_create_window(sender.get(), XCB_COPY_FROM_PARENT, window, root, 0, 0, 40, 30, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    RequestActiveWindow(sender.get(), root, window, 2031);

    const auto messages = ClientMessages(listener.get(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, Atom(listener.get(), "_NET_ACTIVE_WINDOW"));
    EXPECT_EQ(messages[0].format, 32);
    EXPECT_EQ(messages[0].window, window);
    EXPECT_EQ(messages[0].data.data32[0], 1u) << "not an application's own request";
    EXPECT_EQ(messages[0].data.data32[1], 2031u);
}

}  // namespace
}  // namespace telvar::gui
