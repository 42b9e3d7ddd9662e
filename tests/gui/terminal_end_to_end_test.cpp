// The terminal against a simulated TELVAR-2 served on a real pseudo-terminal, in real time: the
// port is the termios one, the waits are real.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "app/modem_wizard_app.h"
#include "fakes/device_port_factory.h"
#include "fakes/scripted_dialogs.h"
#include "gui/pages/terminal_dlg.h"
#include "link/real_clock.h"
#include "serial/termios_serial_port.h"
#include "sim/pty_modem.h"
#include "terminal/partial_line.h"

namespace telvar::testing {
namespace {

bool ShowsLineStartingWith(QListWidget* list, const QString& start) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(start)) {
            return true;
        }
    }
    return false;
}

TEST(TerminalEndToEndTest, CallsTheMicrocontrollerAndShowsTheStatusReply) {
    SimOptions options;
    options.kind = ModemKind::kTelvar2;
    PtyModem modem(options);
    modem.ServeInBackground();
    CModemWizardApp app;
    ScriptedDialogs dialogs;
    RealClock clock;
    PartialLine partial;
    const std::filesystem::path device = modem.SlavePath();
    gui::TerminalServices services{app, dialogs, DevicePortFactory(device), clock, partial, {}, {}};
    gui::CTerminalDlg window(services);
    ASSERT_TRUE(window.OpenPort()) << (dialogs.messages.empty() ? "" : dialogs.messages[0].text);
    window.show();

    auto* command = window.findChild<QComboBox*>(QStringLiteral("1025"));
    auto* send = window.findChild<QPushButton*>(QStringLiteral("1071"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("1026"));
    // Types text and presses Enter once the window takes input again.
    const auto press = [&](const QString& text) {
        if (!QTest::qWaitFor([&] { return !window.IsSending(); }, 5000)) {
            return false;
        }
        QTest::keyClicks(command->lineEdit(), text);
        QTest::keyClick(command->lineEdit(), Qt::Key_Return);
        return true;
    };

    ASSERT_TRUE(press(QStringLiteral("@@@")));
    EXPECT_TRUE(window.IsSending());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return send->accessibleName() == QStringLiteral("Send SD"); }, 5000));
    ASSERT_TRUE(press(QStringLiteral("M")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ShowsLineStartingWith(list, QStringLiteral("M=")); }, 3000));
    ASSERT_TRUE(press(QStringLiteral("X")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.IsSending(); }, 3000));
    EXPECT_EQ(send->accessibleName(), QStringLiteral("Send"));
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace telvar::testing
