#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "app/wizard_pages.h"
#include "fakes/event_log.h"
#include "fakes/forwarding_port.h"
#include "fakes/gate_clock.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/scripted_port.h"
#include "gui/pages/terminal_dlg.h"
#include "gui/qt_text.h"
#include "link/line_settings.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"
#include "terminal/partial_line.h"

namespace telvar::testing {
namespace {

using gui::CTerminalDlg;
using Shown = ScriptedDialogs::Shown;

SimOptions TelvarTwo() {
    SimOptions options;
    options.kind = ModemKind::kTelvar2;
    return options;
}

// What the terminal windows of one run share; each test opens windows over it.
struct TerminalWorld {
    CModemWizardApp app;
    ScriptedDialogs dialogs;
    GateClock clock;
    PartialLine partial;
    // Where the save dialog leads; nothing for a cancelled one.
    std::optional<QString> savePath;

    gui::TerminalServices Services(SerialPort& port) {
        return {app,
                dialogs,
                ForwardingFactory(port),
                clock,
                partial,
                [](int index) -> std::optional<std::filesystem::path> {
                    if (index == 2) {
                        return "/dev/ttyUSB0";
                    }
                    return std::nullopt;
                },
                [this](QWidget*) { return savePath; }};
    }
};

// One window over a simulated TELVAR-2 on the in-process line.
class TerminalDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        app().comSetup.committed.device = 2;
        ASSERT_TRUE(window.OpenPort());
        window.show();
        ASSERT_TRUE(WaitForSend());
    }

    CModemWizardApp& app() { return world.app; }
    template <class Widget>
    Widget* Control(int id) {
        return window.findChild<Widget*>(QString::number(id));
    }
    QComboBox* Command() { return Control<QComboBox>(1025); }
    QPushButton* Send() { return Control<QPushButton>(1071); }
    QListWidget* Responses() { return Control<QListWidget>(1026); }

    bool WaitForSend() {
        return QTest::qWaitFor([this] { return !window.IsSending(); }, 5000);
    }
    // Types text into the command box as a user would and presses Enter.
    void Press(const QString& text) {
        Command()->lineEdit()->clear();
        QTest::keyClicks(Command()->lineEdit(), text);
        QTest::keyClick(Command()->lineEdit(), Qt::Key_Return);
    }
    void Type(const QString& text) {
        Press(text);
        ASSERT_TRUE(WaitForSend());
    }
    long Count(const std::string& line) {
        const auto lines = ShownLines();
        return std::count(lines.begin(), lines.end(), line);
    }
    std::vector<std::string> ShownLines() {
        std::vector<std::string> lines;
        for (int row = 0; row < Responses()->count(); ++row) {
            lines.push_back(gui::FromQt(Responses()->item(row)->text()));
        }
        return lines;
    }

    TerminalWorld world;
    ModemSimulator modem{TelvarTwo()};
    SimulatedSerialPort port{modem, world.clock};
    CTerminalDlg window{world.Services(port)};
};

TEST_F(TerminalDlgTest, ControlsCaptionAndTemplateEntries) {
    EXPECT_EQ(window.windowTitle().toStdString(), "TORVEX TELVAR Wizard - Terminal");
    const std::pair<int, const char*> controls[] = {{1071, "Send"}, {2, "Close"}, {9, "Help"}};
    for (const auto& [id, name] : controls) {
        auto* button = Control<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->accessibleName().toStdString(), name);
    }
    EXPECT_TRUE(Send()->isDefault());
    ASSERT_NE(Responses(), nullptr);
    EXPECT_EQ(Responses()->selectionMode(), QAbstractItemView::NoSelection);
    ASSERT_EQ(Command()->count(), 5);
    EXPECT_EQ(Command()->itemText(0).toStdString(), "ATE0 - (ECHO OFF)");
    EXPECT_EQ(Command()->itemText(4).toStdString(),
              "AT&F<#> - (RESTORE FACTORY DEFAULT PROFILE 0 OR 1)");
}

// The status line names the port the window opened, its device and its line settings; the
// lines show in the system's fixed-width font.
TEST_F(TerminalDlgTest, StatusLineNamesThePortItsDeviceAndLine) {
    auto* status = window.findChild<QLabel*>(QStringLiteral("status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text().toStdString(),
              "COM3  /dev/ttyUSB0    9600 bit/s 8-N-1, flow control Hardware (RTS/CTS)");
    EXPECT_EQ(Responses()->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

TEST_F(TerminalDlgTest, ReceivedLinesShowTheirTimeWhenAskedAndAreSavedAsShown) {
    Type(QStringLiteral("AT"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Count("OK") == 1; }));
    auto* stamps = window.findChild<QCheckBox*>(QStringLiteral("timeStamps"));
    ASSERT_NE(stamps, nullptr);
    stamps->click();
    const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d  (.*)$"));
    std::vector<std::string> plain;
    for (int row = 0; row < Responses()->count(); ++row) {
        const QRegularExpressionMatch match = stamped.match(Responses()->item(row)->text());
        ASSERT_TRUE(match.hasMatch()) << Responses()->item(row)->text().toStdString();
        plain.push_back(match.captured(1).toStdString());
    }
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "OK"), 1);

    QTemporaryDir folder;
    world.savePath = folder.filePath(QStringLiteral("lines.txt"));
    auto* save = window.findChild<QPushButton*>(QStringLiteral("save"));
    save->click();
    QFile saved(*world.savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    std::string expected;
    for (int row = 0; row < Responses()->count(); ++row) {
        expected += Responses()->item(row)->text().toStdString() + "\n";
    }
    EXPECT_EQ(saved.readAll().toStdString(), expected);

    stamps->click();
    EXPECT_EQ(ShownLines(), plain);
    EXPECT_TRUE(world.dialogs.messages.empty());

    // A folder that is not there: the window says so and keeps its lines.
    world.savePath = folder.filePath(QStringLiteral("missing/lines.txt"));
    save->click();
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.messages[0].icon, MessageIcon::kStop);
    EXPECT_NE(world.dialogs.messages[0].text.find("missing/lines.txt"), std::string::npos);
    EXPECT_EQ(ShownLines(), plain);
}

TEST_F(TerminalDlgTest, OpensWithTheComPagesLineAndEscapes) {
    const COXSerialCommConfig expected = LineSettingsFromCom(app().comSetup.committed);
    ASSERT_TRUE(port.Settings());
    EXPECT_EQ(port.Settings()->PortName(), "COM3");
    EXPECT_EQ(port.Settings()->baudRate, expected.baudRate);
    EXPECT_EQ(port.Settings()->parity, expected.parity);
    EXPECT_EQ(port.WrittenText(), "+++");
    EXPECT_EQ(port.Writes().front().at, std::chrono::milliseconds{100});
}

TEST_F(TerminalDlgTest, CallStatusAndLeaveFollowTheMicrocontroller) {
    Type(QStringLiteral("@@@"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Send()->accessibleName() == QStringLiteral("Send SD"); }));
    Type(QStringLiteral("m"));
    // The status reply shows whole, on one line however long.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownLines().back().rfind("M=", 0) == 0; }))
        << ::testing::PrintToString(ShownLines());
    EXPECT_EQ(ShownLines().back().substr(ShownLines().back().size() - 4), "0106");
    ASSERT_EQ(Count("OKSD"), 1);
    Type(QStringLiteral("x"));
    EXPECT_EQ(Send()->accessibleName(), QStringLiteral("Send"));  // at once, before any answer
    ASSERT_TRUE(QTest::qWaitFor([&] { return Count("OKSD") == 2; }));
    EXPECT_EQ(Send()->accessibleName(), QStringLiteral("Send"));
    EXPECT_EQ(port.WrittenText(), "+++@@@MX\r\n");
    EXPECT_EQ(Responses()->currentRow(), Responses()->count() - 1);
    EXPECT_TRUE(world.dialogs.messages.empty());
}

TEST_F(TerminalDlgTest, TemplateEntrySendsItsCommandAndHistoryKeepsTheNewest) {
    Command()->setCurrentIndex(0);
    QTest::mouseClick(Send(), Qt::LeftButton);
    ASSERT_TRUE(WaitForSend());
    EXPECT_EQ(port.WrittenText(), "+++ATE0\r\n");
    ASSERT_EQ(Command()->count(), 7);
    EXPECT_EQ(Command()->itemText(5), QString(150, QLatin1Char('-')));
    EXPECT_EQ(Command()->itemText(6), QStringLiteral("ATE0"));
    EXPECT_TRUE(Command()->currentText().isEmpty());

    for (int n = 1; n <= 25; ++n) {
        Type(QStringLiteral("AT S%1").arg(n));
    }
    ASSERT_EQ(Command()->count(), 31);
    EXPECT_EQ(Command()->itemText(6), QStringLiteral("AT S25"));
    EXPECT_EQ(Command()->itemText(30), QStringLiteral("AT S1"));
}

TEST_F(TerminalDlgTest, SeparatorAndEmptyBoxSendNothing) {
    Type(QStringLiteral("ATI3"));
    const std::string written = port.WrittenText();
    Command()->setCurrentIndex(5);
    Send()->click();
    Command()->clearEditText();
    Send()->click();
    EXPECT_FALSE(window.IsSending());
    EXPECT_EQ(port.WrittenText(), written);
    EXPECT_EQ(Command()->count(), 7);
}

TEST_F(TerminalDlgTest, APrefixOfAnEntryIsSentAsTyped) {
    Type(QStringLiteral("ATI3"));
    Type(QStringLiteral("AT"));
    EXPECT_EQ(port.WrittenText(), "+++ATI3\r\nAT\r\n");
}

TEST_F(TerminalDlgTest, TypedTextIsUpperCase) {
    QTest::keyClicks(Command()->lineEdit(), QStringLiteral("at&f<0> "));
    for (const char16_t typed : {u'\u00e9', u'\u20ac'}) {  // é, then € which Latin-1 lacks
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(typed)));
        QApplication::sendEvent(Command()->lineEdit(), &key);
    }
    EXPECT_EQ(Command()->currentText(), QStringLiteral("AT&F<0> \u00c9"));
}

// A command pasted with a line break inside would send two; one copied with its line end is
// taken without it.
TEST_F(TerminalDlgTest, APastedCommandIsOneLine) {
    QLineEdit* line = Command()->lineEdit();
    line->setFocus();
    for (const QString& pasted : {QStringLiteral("atz\nath"), QStringLiteral("at\tz")}) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Command()->currentText(), QString()) << pasted.toStdString();
    }
    QApplication::clipboard()->setText(QStringLiteral("ati3\r\n"));
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Command()->currentText(), QStringLiteral("ATI3"));
}

TEST_F(TerminalDlgTest, ASendHoldsInputAndThePollUntilItEnds) {
    Type(QStringLiteral("ATI3"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return modem.OutputWaiting() == 0 && !ShownLines().empty(); }));
    const std::size_t shown = ShownLines().size();

    world.clock.Close();
    Press(QStringLiteral("@@@"));
    ASSERT_TRUE(world.clock.WaitForSleeper(std::chrono::seconds{5}));
    EXPECT_TRUE(window.IsSending());
    EXPECT_FALSE(window.isEnabled());
    window.reject();
    EXPECT_TRUE(window.isVisible());
    port.Write("AT\r", 3);  // the modem echoes and answers while the send sleeps
    QTest::qWait(3 * CTerminalDlg::kPollMs);
    EXPECT_GT(modem.OutputWaiting(), 0u);
    EXPECT_EQ(ShownLines().size(), shown);

    world.clock.Open();
    ASSERT_TRUE(WaitForSend());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return modem.OutputWaiting() == 0 && ShownLines().size() > shown; }));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TerminalDlgTest, HelpOpensTheTerminalsTopic) {
    std::vector<unsigned long> contexts;
    app().helpViewer = [&](const std::string&, CModemWizardApp::HelpCommand,
                           unsigned long context) { contexts.push_back(context); };
    Control<QPushButton>(9)->click();
    EXPECT_EQ(contexts, std::vector<unsigned long>{HelpContextOfTemplate(109)});
}

TEST(TerminalDlgFailureTest, PortThatCannotOpenIsReportedPlainly) {
    TerminalWorld world;
    world.app.comSetup.committed.device = 4;
    ModemSimulator modem{TelvarTwo()};
    SimulatedSerialPort port{modem, world.clock};
    port.SetOpenFails(true);
    CTerminalDlg window{world.Services(port)};
    EXPECT_FALSE(window.OpenPort());
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.messages[0].icon, MessageIcon::kNone);
    EXPECT_TRUE(world.dialogs.messages[0].text.starts_with(
        "COM5:\nThe selected COM port is either not supported"));
}

TEST(TerminalDlgFailureTest, FailedWriteAndReadAreReportedWithTheStopIcon) {
    TerminalWorld world;
    EventLog log;
    ScriptedPort port(log);
    CTerminalDlg window{world.Services(port)};
    ASSERT_TRUE(window.OpenPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.IsSending(); }));

    port.failWriteNumber = 1;
    port.failWriteCause = kCauseOverrun;
    window.findChild<QComboBox*>(QStringLiteral("1025"))->setEditText(QStringLiteral("ATI3"));
    window.findChild<QPushButton*>(QStringLiteral("1071"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.IsSending(); }));
    EXPECT_EQ(window.Session().History().Commands(), std::deque<std::string>{"ATI3"});

    port.received = "OK\r\n";
    port.readThrows = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.dialogs.messages.size() >= 2; }));
    EXPECT_EQ(world.dialogs.messages[0], (Shown{"", "COM1:\nOverrun Error !", MessageIcon::kStop}));
    EXPECT_EQ(world.dialogs.messages[1], (Shown{"", "COM1:\nI/O Error !", MessageIcon::kStop}));
}

// An unplugged adapter fails every poll; the window says so once and stops polling.
TEST(TerminalDlgFailureTest, AHungUpPortIsReportedOnce) {
    TerminalWorld world;
    EventLog log;
    ScriptedPort port(log);
    CTerminalDlg window{world.Services(port)};
    ASSERT_TRUE(window.OpenPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.IsSending(); }));
    ASSERT_TRUE(world.dialogs.messages.empty());

    port.hangUpAfterWrites = static_cast<int>(port.writes.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !world.dialogs.messages.empty(); }));
    QTest::qWait(3 * CTerminalDlg::kPollMs);
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.messages[0], (Shown{"", "COM1:\nI/O Error !", MessageIcon::kStop}));
}

TEST(TerminalDlgSharedLineTest, TheNextWindowContinuesTheLineAndShowsTheNewest101) {
    TerminalWorld world;
    EventLog log;
    ScriptedPort port(log);
    {
        CTerminalDlg first{world.Services(port)};
        ASSERT_TRUE(first.OpenPort());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !first.IsSending(); }));
        port.received = "OK";
        ASSERT_TRUE(QTest::qWaitFor([&] { return world.partial.text == "OK"; }));
    }
    CTerminalDlg second{world.Services(port)};
    ASSERT_TRUE(second.OpenPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second.IsSending(); }));
    const auto numbered = [](int first, int last) {
        std::string lines;
        for (int n = first; n <= last; ++n) {
            lines += std::to_string(n) + "\r\n";
        }
        return lines;
    };
    auto* send = second.findChild<QPushButton*>(QStringLiteral("1071"));
    auto* list = second.findChild<QListWidget*>(QStringLiteral("1026"));
    port.received = "SD\r\n" + numbered(1, 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 61; }));
    EXPECT_EQ(send->accessibleName(), QStringLiteral("Send SD"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("OKSD"));
    port.received = numbered(61, 150);  // a later tick: the oldest lines make room
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list->item(list->count() - 1)->text() == QStringLiteral("150"); }));
    ASSERT_EQ(list->count(), 101);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("50"));
    EXPECT_EQ(list->currentRow(), 100);
}

// Every control whole and apart from the others, at the default font and at 1.5 times its size,
// with the widest Send caption.
TEST(TerminalDlgLayoutTest, NothingClippedOrOverlapping) {
    const QFont defaultFont = QApplication::font();
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = defaultFont;
        font.setPointSizeF(defaultFont.pointSizeF() * scale);
        QApplication::setFont(font);
        TerminalWorld world;
        EventLog log;
        ScriptedPort port(log);
        auto window = std::make_unique<CTerminalDlg>(world.Services(port));
        QApplication::setFont(defaultFont);
        ASSERT_TRUE(window->OpenPort());
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsSending(); }));
        port.received = "OKMP\r\n";
        auto* send = window->findChild<QPushButton*>(QStringLiteral("1071"));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return send->accessibleName() == QStringLiteral("Send MP"); }));
        QTest::qWait(50);  // the layout follows the new caption

        std::vector<QWidget*> controls;
        for (const char* name :
             {"1026", "1025", "1071", "2", "9", "status", "timeStamps", "save"}) {
            controls.push_back(window->findChild<QWidget*>(QLatin1String(name)));
            ASSERT_NE(controls.back(), nullptr) << name;
        }
        for (QWidget* control : controls) {
            const std::string id = control->objectName().toStdString();
            EXPECT_TRUE(window->rect().contains(control->geometry())) << id;
            EXPECT_GE(control->width(), control->minimumSizeHint().width()) << id;
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << id;
            if (auto* button = qobject_cast<QPushButton*>(control)) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << id;
            }
            for (QWidget* other : controls) {
                if (other != control) {
                    EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                        << id << " " << other->objectName().toStdString();
                }
            }
        }
    }
}

}  // namespace
}  // namespace telvar::testing
