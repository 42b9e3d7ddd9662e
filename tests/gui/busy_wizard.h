#pragma once

// The whole wizard with its modem operations on the worker thread, as the program runs them,
// against a simulated TELVAR-2 on a clock whose waits the test can hold: each run is caught at
// its first wait while the user, or assistive technology, acts on the wizard. Whatever they do
// must leave the wizard exactly as the same run without them leaves it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "fakes/event_log.h"
#include "fakes/forwarding_port.h"
#include "fakes/gate_clock.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/wizard_operations.h"
#include "gui/desktop/modem_wizard.h"
#include "gui/runner/threaded_operation_runner.h"
#include "gui/widgets/byte_text_edit.h"
#include "gui/widgets/id_message_edit.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/widgets/wizard_page_view.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar::testing {

using namespace std::chrono_literals;

inline constexpr int kBusyWaitMs = 10000;
inline constexpr int kReadConfigPage = 111;
inline constexpr int kComPage = 106;
inline constexpr int kSelfDialPage = 108;
inline constexpr int kWritePage = 112;
inline constexpr int kVerifyButton = 1043;
inline constexpr int kReadBackButton = 1092;
inline constexpr int kWriteButton = 1047;
inline constexpr int kCheckButton = 1137;
inline constexpr int kReadModemButton = 1138;
inline constexpr int kIdMessage = 1016;

// What a user could see of the wizard and its configuration, and what it asked of the world.
struct WizardState {
    bool visible = false;
    int finished = 0;  // times the wizard closed
    int page = 0;
    int modemType = 0;
    ComSettings com;
    ModemSettings modem;
    SelfDialSettings selfDial;
    Rs485Settings rs485;
    std::vector<bool> flags;  // saved and written, page by page
    int firmwareVersion = 0;
    std::map<std::string, std::string> shown;
    std::vector<std::string> messages;
    size_t questions = 0;
    size_t fileDialogs = 0;
    int terminals = 0;
    int helpRequests = 0;
};

struct Operation {
    const char* name;
    int page;
    int button;
};
inline void PrintTo(const Operation& operation, std::ostream* os) {
    *os << operation.name;
}
inline constexpr Operation kVerify{"Verify", kComPage, kVerifyButton};
inline constexpr Operation kReadBack{"ReadBack", kSelfDialPage, kReadBackButton};
inline constexpr Operation kWrite{"Write", kWritePage, kWriteButton};
inline constexpr Operation kCheck{"Check", kWritePage, kCheckButton};
inline constexpr Operation kReadModem{"ReadModem", kReadConfigPage, kReadModemButton};

// Steps of a run that a test fills in: before the operation's button is pressed, right after
// (the operation has started, and nothing of the event loop has run since), and while the
// operation waits at its first wait.
struct RunSteps {
    std::function<void()> before;
    std::function<void()> started;
    std::function<void()> during;

    static RunSteps During(std::function<void()> during) {
        RunSteps steps;
        steps.during = std::move(during);
        return steps;
    }
};

// A page's control and the page it is on, as a name for failure messages and for the map of
// what is shown: several pages number their controls alike.
inline std::string ControlKey(const QWidget* control) {
    for (const QWidget* widget = control; widget != nullptr; widget = widget->parentWidget()) {
        if (auto* page = qobject_cast<const gui::WizardPageView*>(widget)) {
            return std::to_string(page->TemplateId()) + "/" + control->objectName().toStdString();
        }
    }
    return "frame/" + control->objectName().toStdString();
}

// Forwards to the wizard's port and says when the operation let go of it, on the operation's
// thread: by then the run is over but for handing back its outcome.
class WatchedPort : public ForwardingPort {
public:
    WatchedPort(SerialPort& port, const std::function<void()>& gone)
        : ForwardingPort(port), gone_(gone) {}
    ~WatchedPort() override {
        if (gone_) {
            gone_();
        }
    }
    WatchedPort(const WatchedPort&) = delete;
    WatchedPort& operator=(const WatchedPort&) = delete;

private:
    const std::function<void()>& gone_;
};

class BusyWizard {
public:
    BusyWizard() {
        // Yes to any question, so that a Finish that got through would close the wizard.
        dialogs.answers.assign(4, true);
        app.helpViewer = [this](const std::string&, CModemWizardApp::HelpCommand, unsigned long) {
            ++helpRequests;
        };
        SeedModem();
        runner.SetParent(&frame());
        frame().show();
        MakeEveryPage();
    }
    // A failed test must not leave the runner waiting at the gate for ever.
    ~BusyWizard() { clock.Open(); }

    gui::WizardFrame& frame() { return wizard->Frame(); }

    template <class Widget = QWidget>
    Widget* Control(int id) {
        return frame().ActivePage()->findChild<Widget*>(QString::number(id));
    }

    // From the first page, Next until page is active.
    void GoTo(int page) {
        while (frame().ActiveIndex() > 0) {
            frame().Back();
        }
        for (int step = 0; step < 8 && frame().ActivePage()->TemplateId() != page; ++step) {
            frame().Next();
        }
        ASSERT_EQ(frame().ActivePage()->TemplateId(), page);
    }

    // Starts the operation from its page, holds it at its first wait for during, then lets it
    // run to its end.
    void Run(const Operation& operation, const RunSteps& steps) {
        GoTo(operation.page);
        clock.Close();
        if (steps.before) {
            steps.before();
        }
        Control<QPushButton>(operation.button)->click();
        if (steps.started) {
            steps.started();
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return clock.WaitForSleeper(0ms); }, kBusyWaitMs));
        ASSERT_TRUE(runner.IsRunning());
        if (steps.during) {
            steps.during();
        }
        clock.Open();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !runner.IsRunning(); }, kBusyWaitMs));
    }

    // Where a user or an assistive technology can act: every button, list and field of the
    // pages and the frame.
    std::vector<QWidget*> Controls() {
        std::vector<QWidget*> controls;
        for (QWidget* widget : frame().findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
                qobject_cast<QLineEdit*>(widget) || qobject_cast<gui::ByteTextEdit*>(widget)) {
                controls.push_back(widget);
            }
        }
        return controls;
    }

    // What the pages show: every check box, radio button, list and field of the made pages.
    std::map<std::string, std::string> Shown() {
        std::map<std::string, std::string> shown;
        for (QWidget* control : Controls()) {
            const std::string key = ControlKey(control);
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                if (button->isCheckable()) {
                    shown[key] = button->isChecked() ? "on" : "off";
                }
            } else if (auto* list = qobject_cast<QComboBox*>(control)) {
                shown[key] = list->currentText().toStdString();
            } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
                shown[key] = field->text().toStdString();
            } else if (auto* edit = qobject_cast<gui::ByteTextEdit*>(control)) {
                // What the field shows, and for the ID message also what the page would send:
                // that stays the text the page set until the user edits the field, so a change
                // of the shown text that no edit signalled would not show in it.
                shown[key] = edit->toPlainText().toStdString();
                if (auto* message = qobject_cast<gui::IdMessageEdit*>(edit)) {
                    shown[key + " to the modem"] = message->ModemText().toStdString();
                }
            }
        }
        return shown;
    }

    WizardState State() {
        WizardState state;
        state.visible = frame().isVisible();
        state.finished = static_cast<int>(finished.count());
        state.page = frame().ActivePage()->TemplateId();
        state.modemType = app.readConfig.modemType;
        state.com = app.comSetup.committed;
        state.modem = app.modemSetup.committed;
        state.selfDial = app.selfdialSetup.committed;
        state.rs485 = app.rs485Setup.committed;
        app.ForEachSettingPage([&state](const SettingPage& page) {
            state.flags.push_back(page.saved);
            state.flags.push_back(page.written);
        });
        state.firmwareVersion = app.selfdialSetup.firmwareVersion;
        state.shown = Shown();
        for (const ScriptedDialogs::Shown& shown : dialogs.messages) {
            state.messages.push_back(shown.text);
        }
        state.questions = dialogs.questions.size();
        state.fileDialogs = dialogs.openStartedAt.size() + dialogs.saveStartedAt.size();
        state.terminals = terminals;
        state.helpRequests = helpRequests;
        return state;
    }

    GateClock clock;
    ModemSimulator modem{Telvar2()};
    SimulatedSerialPort port{modem, clock};
    CModemWizardApp app;
    ScriptedDialogs dialogs;
    // Called on the operation's thread as each run lets go of its port.
    std::function<void()> portGone;
    gui::ThreadedOperationRunner runner{
        [this] { return std::make_unique<WatchedPort>(port, portGone); }, clock, dialogs};
    int terminals = 0;
    int helpRequests = 0;
    std::unique_ptr<gui::ModemWizard> wizard = std::make_unique<gui::ModemWizard>(
        gui::WizardServices{app, dialogs, runner, [](int) { return std::nullopt; },
                            [this](QWidget*) { ++terminals; }});
    QSignalSpy finished{&frame(), &QDialog::finished};

private:
    static SimOptions Telvar2() {
        SimOptions options;
        options.kind = ModemKind::kTelvar2;
        return options;
    }

    // A station configured earlier, so that the read-back brings values of its own.
    void SeedModem() {
        CModemWizardApp writer;
        writer.readConfig.modemType = 1;
        SelfDialSettings& station = writer.selfdialSetup.committed;
        station.enableSelfDial = 1;
        station.phoneNumber1 = "5550101";
        station.transmitId = 1;
        station.idMessage = "PUMP 7";
        EventLog log;
        RecordingProgressFactory progress(log);
        RecordingMessages messages(log);
        ASSERT_TRUE(WriteFrom(writer, {ForwardingFactory(port), clock, progress, messages}));
    }

    void ChooseModemType(int type) {
        frame().findChild<QRadioButton*>(QString::number(1073 + type))->setChecked(true);
    }

    // Pages are made when first shown, and only for the modem type that uses them: a pass as
    // TELVAR-3 makes the RS422/485 page, then the wizard stays a TELVAR-2's.
    void MakeEveryPage() {
        ChooseModemType(2);
        GoTo(kWritePage);
        GoTo(kReadConfigPage);
        ChooseModemType(1);
        GoTo(kWritePage);
        GoTo(kReadConfigPage);
    }
};

inline void ExpectSameState(const WizardState& actual, const WizardState& expected) {
    EXPECT_TRUE(actual.visible) << "the wizard is no longer shown";
    EXPECT_EQ(actual.finished, 0) << "the wizard closed";
    EXPECT_EQ(actual.page, expected.page);
    EXPECT_EQ(actual.modemType, expected.modemType);
    EXPECT_TRUE(actual.com == expected.com);
    EXPECT_TRUE(actual.modem == expected.modem);
    EXPECT_TRUE(actual.selfDial == expected.selfDial);
    EXPECT_TRUE(actual.rs485 == expected.rs485);
    EXPECT_EQ(actual.flags, expected.flags);
    EXPECT_EQ(actual.firmwareVersion, expected.firmwareVersion);
    EXPECT_EQ(actual.shown, expected.shown);
    EXPECT_EQ(actual.messages, expected.messages);
    EXPECT_EQ(actual.questions, expected.questions);
    EXPECT_EQ(actual.fileDialogs, expected.fileDialogs) << "a file dialog was asked for";
    EXPECT_EQ(actual.terminals, expected.terminals) << "the terminal was opened";
    EXPECT_EQ(actual.helpRequests, expected.helpRequests) << "help was asked for";
}

}  // namespace telvar::testing
