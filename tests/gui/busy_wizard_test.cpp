// The whole wizard with its modem operations on the worker thread, as the program runs them,
// against a simulated TELVAR-2 on a clock whose waits the test can hold: each run is caught at
// its first wait while the user, or assistive technology, acts on the wizard. Whatever they do
// must leave the wizard exactly as the same run without them leaves it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "drop_text.h"
#include "fakes/event_log.h"
#include "fakes/forwarding_port.h"
#include "fakes/gate_clock.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/scripted_dialogs.h"
#include "gui/id_message_edit.h"
#include "gui/modem_wizard.h"
#include "gui/threaded_operation_runner.h"
#include "gui/wizard_frame.h"
#include "gui/wizard_page_view.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kWaitMs = 10000;
constexpr int kSelfDialPage = 108;
constexpr int kWritePage = 112;
constexpr int kReadBackButton = 1092;
constexpr int kWriteButton = 1047;
constexpr int kEnableSelfDial = 1013;
constexpr int kIdMessage = 1016;
constexpr int kDisableEcho = 1058;  // on the Modem Parameters page, passed on the way
constexpr int kUserString = 1068;   // on the same page

// What a user could see of the wizard and its configuration once a run has ended.
struct WizardState {
    bool visible = false;
    int finished = 0;  // times the wizard closed
    int page = 0;
    ComSettings com;
    ModemSettings modem;
    SelfDialSettings selfDial;
    Rs485Settings rs485;
    std::vector<bool> flags;  // saved and written, page by page
    int firmwareVersion = 0;
    std::map<std::string, std::string> shown;
    std::vector<std::string> messages;
    size_t questions = 0;
};

struct Operation {
    int page;
    int button;
};
const Operation kReadBack{kSelfDialPage, kReadBackButton};
const Operation kWrite{kWritePage, kWriteButton};

class BusyWizard {
public:
    BusyWizard() {
        // Yes to any question, so that a Finish that got through would close the wizard.
        dialogs.answers.assign(4, true);
        SeedModem();
        app.readConfig.modemType = 1;
        frame().findChild<QRadioButton*>(QStringLiteral("1074"))->setChecked(true);
        runner.SetParent(&frame());
        frame().show();
    }
    // A failed test must not leave the runner waiting at the gate for ever.
    ~BusyWizard() { clock.Open(); }

    gui::WizardFrame& frame() { return wizard->Frame(); }

    template <class Widget = QWidget>
    Widget* Control(int id) {
        return frame().ActivePage()->findChild<Widget*>(QString::number(id));
    }

    // Starts the operation from its page, holds it at its first wait for during, then lets it
    // run to its end.
    void Run(const Operation& operation, const std::function<void()>& during) {
        for (int step = 0; step < 8 && frame().ActivePage()->TemplateId() != operation.page;
             ++step) {
            frame().Next();
        }
        ASSERT_EQ(frame().ActivePage()->TemplateId(), operation.page);
        QSignalSpy finished(&frame(), &QDialog::finished);
        clock.Close();
        Control<QPushButton>(operation.button)->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return clock.WaitForSleeper(0ms); }, kWaitMs));
        ASSERT_TRUE(runner.IsRunning());
        if (during) {
            during();
        }
        clock.Open();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !runner.IsRunning(); }, kWaitMs));
        finishedCount = static_cast<int>(finished.count());
    }

    // What the pages show: every check box and radio button of the made pages, the ID message.
    std::map<std::string, std::string> Shown() {
        std::map<std::string, std::string> shown;
        for (const QAbstractButton* button : frame().findChildren<QAbstractButton*>()) {
            if (button->isCheckable()) {
                shown[button->objectName().toStdString()] = button->isChecked() ? "on" : "off";
            }
        }
        if (auto* edit = frame().findChild<gui::IdMessageEdit*>(QString::number(kIdMessage))) {
            shown[std::to_string(kIdMessage)] = edit->ModemText().toStdString();
        }
        return shown;
    }

    WizardState State() {
        WizardState state;
        state.visible = frame().isVisible();
        state.finished = finishedCount;
        state.page = frame().ActivePage()->TemplateId();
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
        return state;
    }

    GateClock clock;
    ModemSimulator modem{Telvar2()};
    SimulatedSerialPort port{modem, clock};
    CModemWizardApp app;
    ScriptedDialogs dialogs;
    gui::ThreadedOperationRunner runner{ForwardingFactory(port), clock, dialogs};
    std::unique_ptr<gui::ModemWizard> wizard = std::make_unique<gui::ModemWizard>(
        gui::WizardServices{app, dialogs, runner, [](int) { return std::nullopt; }, {}});
    int finishedCount = 0;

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
        ASSERT_TRUE(writer.writeConfig.OnWriteToModem(
            {ForwardingFactory(port), clock, progress, messages}));
    }
};

void ExpectSameState(const WizardState& actual, const WizardState& expected) {
    EXPECT_TRUE(actual.visible) << "the wizard is no longer shown";
    EXPECT_EQ(actual.finished, 0) << "the wizard closed";
    EXPECT_EQ(actual.page, expected.page);
    EXPECT_TRUE(actual.com == expected.com);
    EXPECT_TRUE(actual.modem == expected.modem);
    EXPECT_TRUE(actual.selfDial == expected.selfDial);
    EXPECT_TRUE(actual.rs485 == expected.rs485);
    EXPECT_EQ(actual.flags, expected.flags);
    EXPECT_EQ(actual.firmwareVersion, expected.firmwareVersion);
    EXPECT_EQ(actual.shown, expected.shown);
    EXPECT_EQ(actual.messages, expected.messages);
    EXPECT_EQ(actual.questions, expected.questions);
}

QAccessibleActionInterface* Actions(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->actionInterface() : nullptr;
}

// The press action clicks a moment later, as a click would look on the screen.
void AccessiblePress(QAbstractButton* button) {
    ASSERT_NE(Actions(button), nullptr);
    Actions(button)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, kWaitMs));
}

void AccessibleToggle(QAbstractButton* button) {
    ASSERT_NE(Actions(button), nullptr);
    Actions(button)->doAction(QAccessibleActionInterface::toggleAction());
}

// What screen readers and voice control use to write into a field; Qt does not ask whether the
// field is enabled.
void AccessibleInsert(QWidget* field, const QString& text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    accessible->editableTextInterface()->insertText(0, text);
}

struct InterferenceCase {
    const char* name;
    friend void PrintTo(const InterferenceCase& c, std::ostream* os) { *os << c.name; }
    Operation operation;
    std::function<void(BusyWizard&)> act;
};

const InterferenceCase kInterferenceCases[] = {
    {"DropOnTheIdMessageDuringReadBack", kReadBack,
     [](BusyWizard& w) {
         auto* edit = w.Control<gui::IdMessageEdit>(kIdMessage);
         DropText(edit->viewport(), QStringLiteral("DROPPED"));
     }},
    {"ToggleACheckBoxDuringReadBack", kReadBack,
     [](BusyWizard& w) { AccessibleToggle(w.Control<QAbstractButton>(kEnableSelfDial)); }},
    {"PressNextDuringReadBack", kReadBack,
     [](BusyWizard& w) { AccessiblePress(w.frame().NextButton()); }},
    {"PressBackDuringReadBack", kReadBack,
     [](BusyWizard& w) { AccessiblePress(w.frame().BackButton()); }},
    {"PressCancelDuringReadBack", kReadBack,
     [](BusyWizard& w) { AccessiblePress(w.frame().CancelButton()); }},
    {"PressNextDuringWrite", kWrite,
     [](BusyWizard& w) { AccessiblePress(w.frame().NextButton()); }},
    {"PressBackDuringWrite", kWrite,
     [](BusyWizard& w) { AccessiblePress(w.frame().BackButton()); }},
    {"PressFinishDuringWrite", kWrite,
     [](BusyWizard& w) { AccessiblePress(w.frame().FinishButton()); }},
    {"PressCancelDuringWrite", kWrite,
     [](BusyWizard& w) { AccessiblePress(w.frame().CancelButton()); }},
    {"ToggleACheckBoxOfAnotherPageDuringWrite", kWrite,
     [](BusyWizard& w) {
         AccessibleToggle(w.frame().findChild<QAbstractButton*>(QString::number(kDisableEcho)));
     }},
    {"WriteIntoAFieldOfAnotherPageDuringWrite", kWrite,
     [](BusyWizard& w) {
         AccessibleInsert(w.frame().findChild<QWidget*>(QString::number(kUserString)),
                          QStringLiteral("S0=2"));
     }},
    {"WriteIntoTheIdMessageDuringReadBack", kReadBack,
     [](BusyWizard& w) {
         AccessibleInsert(w.Control<gui::IdMessageEdit>(kIdMessage), QStringLiteral("WRITTEN"));
     }},
    {"CloseTheWindowDuringWrite", kWrite, [](BusyWizard& w) { w.frame().windowHandle()->close(); }},
};

class InterferenceTest : public ::testing::TestWithParam<InterferenceCase> {};

TEST_P(InterferenceTest, ChangesNothingTheRunDoesNotChange) {
    const InterferenceCase& c = GetParam();
    BusyWizard untouched;
    untouched.Run(c.operation, {});
    const WizardState expected = untouched.State();
    ASSERT_FALSE(expected.messages.empty()) << "the run showed no closing message";

    BusyWizard wizard;
    wizard.Run(c.operation, [&] {
        const auto before = wizard.Shown();
        const int page = wizard.frame().ActivePage()->TemplateId();
        c.act(wizard);
        // The end of the run shows the values read back anyway: a change must not show even
        // for the moment.
        EXPECT_EQ(wizard.Shown(), before);
        EXPECT_EQ(wizard.frame().ActivePage()->TemplateId(), page);
    });
    ExpectSameState(wizard.State(), expected);
    EXPECT_FALSE(wizard.frame().IsBusy());
    QWidget* button = wizard.frame().findChild<QWidget*>(QString::number(c.operation.button));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled()) << "the page did not come back after the run";
}

INSTANTIATE_TEST_SUITE_P(Inputs, InterferenceTest, ::testing::ValuesIn(kInterferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The read-back brings the station's values, and the ones shown are those.
TEST(BusyWizardTest, TheReadBackBringsTheStationsValues) {
    BusyWizard wizard;
    wizard.Run(kReadBack, {});
    const WizardState state = wizard.State();
    EXPECT_EQ(state.selfDial.idMessage, "PUMP 7");
    EXPECT_EQ(state.shown.at(std::to_string(kIdMessage)), "PUMP 7");
    EXPECT_EQ(state.selfDial.phoneNumber1, "5550101");
}

}  // namespace
}  // namespace telvar::testing
