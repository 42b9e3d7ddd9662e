// Every way a page's action can be set off, tried on every control of every page while each
// modem operation runs: each must change nothing, show nothing and leave nothing to happen
// later. The same ways tried with no operation running show that each one does reach the
// controls, so that a quiet wizard proves the guard and not a deaf test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "busy_wizard.h"
#include "pages/setting_page.h"

namespace telvar::testing {
namespace {

constexpr int kEnableSelfDial = 1013;
constexpr int kDeviceList = 1007;
constexpr int kParityList = 1009;
constexpr int kRestoreComDefaults = 1036;
// Qt clicks a button this long after a mnemonic or an assistive technology pressed it.
constexpr int kDelayedClickMs = 100;

QWidget* MouseTarget(QWidget* control) {
    auto* edit = qobject_cast<gui::ByteTextEdit*>(control);
    return edit != nullptr ? edit->viewport() : control;
}

// One thing done to a control, named for failure messages.
struct Act {
    std::string name;
    std::function<void()> act;
};
using Acts = std::vector<Act>;

// Near the left edge, where a check box or radio button has its box and a list or field its
// text: a layout may make them wider than what takes the click.
Acts Click(BusyWizard&, QWidget* control) {
    QWidget* target = MouseTarget(control);
    return {{"click", [target] {
                 QTest::mouseClick(target, Qt::LeftButton, {},
                                   QPoint(std::min(8, target->width() / 2), target->height() / 2));
             }}};
}

// Keys a user presses on a control: those that press buttons, move through lists and radio
// buttons, type, paste, delete, and the frame's Enter, Esc and F1. Each on its own, so that one
// key cannot undo what another did.
Acts PressKeys(BusyWizard&, QWidget* control) {
    QApplication::clipboard()->setText(QStringLiteral("5551234"));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Space, {}},  {Qt::Key_Return, {}},
        {Qt::Key_Enter, {}},  {Qt::Key_Down, {}},
        {Qt::Key_Up, {}},     {Qt::Key_End, {}},
        {Qt::Key_5, {}},      {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Delete, {}}, {Qt::Key_Backspace, {}},
        {Qt::Key_F4, {}},     {Qt::Key_F1, {}},
        {Qt::Key_Escape, {}},
    };
    Acts acts;
    for (const auto& [key, modifiers] : keys) {
        acts.push_back({QKeySequence(key | modifiers).toString().toStdString(),
                        [control, key = key, modifiers = modifiers] {
                            QTest::keyClick(control, key, modifiers);
                        }});
    }
    return acts;
}

// The control's own mnemonic, or that of the label that names it.
QKeySequence MnemonicOf(BusyWizard& w, QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->shortcut();
    }
    for (QLabel* label : w.frame().findChildren<QLabel*>()) {
        if (label->buddy() == control) {
            return QKeySequence::mnemonic(label->text());
        }
    }
    return {};
}

Acts PressMnemonic(BusyWizard& w, QWidget* control) {
    const QKeySequence mnemonic = MnemonicOf(w, control);
    if (mnemonic.isEmpty()) {
        return {};
    }
    return {{mnemonic.toString().toStdString(),
             [&w, mnemonic] { QTest::keySequence(&w.frame(), mnemonic); }}};
}

// What screen readers, switch access and voice control do: every action the control offers,
// and writing into it where it takes text.
Acts UseAssistively(BusyWizard&, QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (accessible == nullptr) {
        return {};
    }
    Acts acts;
    if (QAccessibleActionInterface* actions = accessible->actionInterface()) {
        for (const QString& action : actions->actionNames()) {
            acts.push_back(
                {action.toStdString(), [actions, action] { actions->doAction(action); }});
        }
    }
    if (QAccessibleEditableTextInterface* text = accessible->editableTextInterface()) {
        acts.push_back({"insert text", [text] { text->insertText(0, QStringLiteral("9")); }});
        acts.push_back(
            {"replace text", [text] { text->replaceText(0, 1, QStringLiteral("ATZ")); }});
        acts.push_back({"delete text", [text] { text->deleteText(0, 1); }});
    }
    return acts;
}

Acts TurnTheWheel(BusyWizard&, QWidget* control) {
    QWidget* target = MouseTarget(control);
    return {{"wheel", [target] {
                 const QPointF at = QRectF(target->rect()).center();
                 QWheelEvent wheel(at, target->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                                   {}, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(target, &wheel);
             }}};
}

// A list's pop-up asked open, then the keys that choose in it.
Acts ChooseInPopup(BusyWizard&, QWidget* control) {
    auto* list = qobject_cast<QComboBox*>(control);
    if (list == nullptr) {
        return {};
    }
    return {{"pop-up, Down, Return", [list] {
                 list->showPopup();
                 QTest::keyClick(list->view(), Qt::Key_Down);
                 QTest::keyClick(list->view(), Qt::Key_Return);
             }}};
}

// Clicks Qt makes later from a timer: pressed by a mnemonic or an assistive technology just
// before the operation starts, they come due while it runs.
Acts StartDelayedClick(BusyWizard&, QWidget* control) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button == nullptr) {
        return {};
    }
    return {{"delayed click", [button] { button->animateClick(); }}};
}

struct InputPath {
    const char* name;
    Acts (*acts)(BusyWizard&, QWidget*);
    bool delayed;  // started before the operation, due while it runs
};

const InputPath kClick{"Click", Click, false};
const InputPath kKeys{"Keys", PressKeys, false};
const InputPath kMnemonic{"Mnemonic", PressMnemonic, false};
const InputPath kAssistive{"Assistive", UseAssistively, false};
const InputPath kWheel{"Wheel", TurnTheWheel, false};
const InputPath kPopup{"PopupKeys", ChooseInPopup, false};
const InputPath kDelayedClick{"DelayedClick", StartDelayedClick, true};

// Counts the timer events that reach each button, ahead of every other filter of the
// application (the last one installed sees events first).
class TimerEvents : public QObject {
public:
    explicit TimerEvents(const std::vector<QAbstractButton*>& buttons) {
        for (QAbstractButton* button : buttons) {
            counts_[button] = 0;
        }
    }
    ~TimerEvents() override { qApp->removeEventFilter(this); }

    void WatchFirst() {
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
    }
    bool EachArrived() const { return Fewest() >= 1; }
    int Fewest() const {
        return Extreme([](int a, int b) { return a < b; });
    }
    int Most() const {
        return Extreme([](int a, int b) { return a > b; });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            if (auto found = counts_.find(receiver); found != counts_.end()) {
                ++found->second;
            }
        }
        return false;
    }

private:
    template <class Better>
    int Extreme(Better better) const {
        int extreme = counts_.empty() ? 0 : counts_.begin()->second;
        for (const auto& [button, count] : counts_) {
            extreme = better(count, extreme) ? count : extreme;
        }
        return extreme;
    }

    std::map<QObject*, int> counts_;
};

std::vector<QAbstractButton*> PressedButtons(BusyWizard& w) {
    std::vector<QAbstractButton*> pressed;
    for (QWidget* control : w.Controls()) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button != nullptr && button->isDown()) {
            pressed.push_back(button);
        }
    }
    return pressed;
}

void Activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void CloseAnyPopup() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

// Does each thing the path does to the control, and expects after each that nothing changed
// and no pop-up stands open.
void ExpectIgnored(BusyWizard& w, QWidget* control, const InputPath& path) {
    for (const Act& act : path.acts(w, control)) {
        SCOPED_TRACE(path.name + (" " + act.name) + " on " + ControlKey(control));
        const WizardState before = w.State();
        act.act();
        QCoreApplication::processEvents();
        ExpectSameState(w.State(), before);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a pop-up opened";
        CloseAnyPopup();
    }
}

struct GuardCase {
    Operation operation;
    InputPath path;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.operation.name << c.path.name;
}

// The same run untouched, once per operation.
const WizardState& Untouched(const Operation& operation) {
    static std::map<std::string, WizardState> states;
    auto found = states.find(operation.name);
    if (found == states.end()) {
        BusyWizard wizard;
        wizard.Run(operation, {});
        found = states.emplace(operation.name, wizard.State()).first;
    }
    return found->second;
}

class ActionGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ActionGuardTest, NoActionActsWhileTheOperationRuns) {
    const GuardCase& c = GetParam();
    const WizardState& expected = Untouched(c.operation);
    ASSERT_FALSE(expected.messages.empty()) << "the run showed no closing message";

    BusyWizard wizard;
    std::unique_ptr<TimerEvents> timers;
    RunSteps steps;
    if (c.path.delayed) {
        steps.before = [&] {
            for (QWidget* control : wizard.Controls()) {
                for (const Act& act : c.path.acts(wizard, control)) {
                    act.act();
                }
            }
            const std::vector<QAbstractButton*> pressed = PressedButtons(wizard);
            ASSERT_FALSE(pressed.empty());
            timers = std::make_unique<TimerEvents>(pressed);
        };
        steps.started = [&] { timers->WatchFirst(); };
        steps.during = [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return timers->EachArrived(); }, kBusyWaitMs));
            // A click that was only put off would come again with the timer's next turn.
            QTest::qWait(kDelayedClickMs * 5 / 2);
            EXPECT_EQ(timers->Most(), 1) << "a delayed click is still due";
        };
    } else {
        steps.during = [&] {
            // Over the progress window, as a user who clicks the wizard's title bar.
            Activate(wizard.frame());
            for (QWidget* control : wizard.Controls()) {
                ExpectIgnored(wizard, control, c.path);
            }
        };
    }
    wizard.Run(c.operation, steps);
    ExpectSameState(wizard.State(), expected);
    EXPECT_FALSE(wizard.frame().IsBusy());
}

std::vector<GuardCase> AllCases() {
    std::vector<GuardCase> cases;
    for (const Operation& operation : {kVerify, kWrite, kReadBack, kCheck, kReadModem}) {
        for (const InputPath& path :
             {kClick, kKeys, kMnemonic, kAssistive, kWheel, kPopup, kDelayedClick}) {
            cases.push_back({operation, path});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Operations, ActionGuardTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(info.param.operation.name) + info.param.path.name;
                         });

struct LiveCase {
    InputPath path;
    int page;
    int control;
};

void PrintTo(const LiveCase& c, std::ostream* os) {
    *os << c.path.name;
}

// With no operation running, each way does act on the control: the table above tries ways
// that reach the pages.
class IdleInputTest : public ::testing::TestWithParam<LiveCase> {};

TEST_P(IdleInputTest, ActsWhenNoOperationRuns) {
    const LiveCase& c = GetParam();
    BusyWizard wizard;
    wizard.GoTo(c.page);
    Activate(wizard.frame());
    QWidget* control = wizard.Control(c.control);
    ASSERT_NE(control, nullptr);
    const WizardState before = wizard.State();
    const auto changed = [&] {
        const WizardState now = wizard.State();
        return now.shown != before.shown || now.messages != before.messages;
    };
    // In turn until one acts: Qt's delayed clicks come a moment later.
    bool acted = false;
    for (const Act& act : c.path.acts(wizard, control)) {
        act.act();
        if (QTest::qWaitFor(changed, kDelayedClickMs * 5)) {
            acted = true;
            break;
        }
    }
    EXPECT_TRUE(acted);
    CloseAnyPopup();
}

INSTANTIATE_TEST_SUITE_P(Ways, IdleInputTest,
                         ::testing::Values(LiveCase{kClick, kSelfDialPage, kEnableSelfDial},
                                           LiveCase{kKeys, kSelfDialPage, kEnableSelfDial},
                                           LiveCase{kMnemonic, kSelfDialPage, kEnableSelfDial},
                                           LiveCase{kAssistive, kSelfDialPage, kEnableSelfDial},
                                           LiveCase{kWheel, kComPage, kParityList},
                                           LiveCase{kPopup, kComPage, kDeviceList},
                                           LiveCase{kDelayedClick, kComPage, kRestoreComDefaults}),
                         [](const auto& info) { return std::string(info.param.path.name); });

// An assistive technology opens an enabled list's pop-up; the same request on a list disabled
// by the running operation leaves it closed, so that the operation's boxes keep the keyboard.
TEST(ActionGuardPopupTest, AnAssistivePressOpensAListOnlyWhileNoOperationRuns) {
    BusyWizard wizard;
    wizard.GoTo(kComPage);
    auto* device = wizard.Control<QComboBox>(kDeviceList);
    QAccessibleActionInterface* actions =
        QAccessible::queryAccessibleInterface(device)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    CloseAnyPopup();

    wizard.Run(kVerify, RunSteps::During([&] {
                   for (const QString& action : {QAccessibleActionInterface::showMenuAction(),
                                                 QAccessibleActionInterface::pressAction()}) {
                       actions->doAction(action);
                       EXPECT_EQ(QApplication::activePopupWidget(), nullptr)
                           << action.toStdString();
                       CloseAnyPopup();
                   }
               }));
}

// A list's pop-up that is open when an operation starts (an assistive technology pressed the
// button) closes as the progress window comes up, and the keys that would choose in it do not.
TEST(ActionGuardPopupTest, APopupOpenWhenTheOperationStartsChoosesNothing) {
    BusyWizard wizard;
    QComboBox* device = nullptr;
    int chosen = -1;
    RunSteps steps;
    steps.before = [&] {
        device = wizard.Control<QComboBox>(kDeviceList);
        chosen = device->currentIndex();
        device->showPopup();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    };
    steps.during = [&] {
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(device->view(), Qt::Key_Down);
        QTest::keyClick(device->view(), Qt::Key_Return);
        EXPECT_EQ(device->currentIndex(), chosen);
    };
    wizard.Run(kVerify, steps);
    EXPECT_EQ(device->currentIndex(), chosen);
    EXPECT_TRUE(wizard.State().com == Untouched(kVerify).com);
}

// Alt+V starts Verify Modem Status and Alt+T, 30 ms later, asks for the factory COM settings.
// Qt clicks each button 100 ms after its key: the second click comes due while the verify
// detects the modem, and must neither show its message nor change the settings the verify uses.
TEST(ActionGuardMnemonicTest, ASecondMnemonicJustAfterVerifyIsRefused) {
    BusyWizard wizard;
    wizard.GoTo(kComPage);
    Activate(wizard.frame());
    wizard.Control<QComboBox>(kParityList)->setCurrentIndex(2);
    const ComSettings chosen = wizard.app.comSetup.committed;
    ASSERT_EQ(chosen.parity, Parity::kNone);
    auto* restore = wizard.Control<QAbstractButton>(kRestoreComDefaults);
    TimerEvents timers({restore});
    // Ahead of the guard, which the verify's click puts in place.
    QObject::connect(wizard.Control<QAbstractButton>(kVerifyButton), &QAbstractButton::clicked,
                     &timers, [&timers] { timers.WatchFirst(); });
    wizard.clock.Close();
    QTest::keyClick(&wizard.frame(), Qt::Key_V, Qt::AltModifier);
    QTest::qWait(30);
    QTest::keyClick(&wizard.frame(), Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(restore->isDown()) << "Alt+T did not press the button";

    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.clock.WaitForSleeper(0ms); }, kBusyWaitMs))
        << "the verify did not start";
    ASSERT_TRUE(QTest::qWaitFor([&] { return timers.EachArrived(); }, kBusyWaitMs));
    EXPECT_TRUE(wizard.dialogs.messages.empty());
    EXPECT_TRUE(wizard.app.comSetup.committed == chosen);
    wizard.clock.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.runner.IsRunning(); }, kBusyWaitMs));

    ASSERT_EQ(wizard.dialogs.messages.size(), 1u) << "the verify's message, and no other";
    EXPECT_NE(wizard.dialogs.messages[0].text, std::string(kFactoryDefaultsLoadedMessage));
    EXPECT_TRUE(wizard.app.comSetup.committed == chosen);
}

}  // namespace
}  // namespace telvar::testing
