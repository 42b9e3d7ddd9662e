// Input and assistive technology acting on the wizard while a modem operation runs, each in
// the way a user found to get through, must leave the wizard as the same run without them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <QWindow>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "busy_wizard.h"
#include "drop_text.h"

namespace telvar::testing {
namespace {

constexpr int kEnableSelfDial = 1013;
constexpr int kDisableEcho = 1058;  // on the Modem Parameters page
constexpr int kUserString = 1068;   // on the same page

QAccessibleActionInterface* Actions(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->actionInterface() : nullptr;
}

// The press action clicks a moment later, as a click would look on the screen.
void AccessiblePress(QAbstractButton* button) {
    ASSERT_NE(Actions(button), nullptr);
    Actions(button)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, kBusyWaitMs));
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
    wizard.Run(c.operation, RunSteps::During([&] {
                   const auto before = wizard.Shown();
                   const int page = wizard.frame().ActivePage()->TemplateId();
                   c.act(wizard);
                   // The end of the run shows the values read back anyway: a change must not
                   // show even for the moment.
                   EXPECT_EQ(wizard.Shown(), before);
                   EXPECT_EQ(wizard.frame().ActivePage()->TemplateId(), page);
               }));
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
    EXPECT_EQ(state.shown.at("108/" + std::to_string(kIdMessage)), "PUMP 7");
    EXPECT_EQ(state.selfDial.phoneNumber1, "5550101");
}

// What an operation may change in the wizard: the configuration and the flags.
struct WizardValues {
    Configuration configuration;
    std::vector<bool> flags;
    bool operator==(const WizardValues&) const = default;
};

WizardValues ValuesOf(const CModemWizardApp& app) {
    WizardValues values{app.GetConfiguration(), {}};
    app.ForEachSettingPage([&values](const SettingPage& page) {
        values.flags.push_back(page.saved);
        values.flags.push_back(page.written);
    });
    return values;
}

// The GUI thread reads the configuration and its flags whenever it likes (ending the session
// asks whether they were saved and written), so the worker must not write them: a run works on
// a copy and the wizard takes its outcome once the run has ended. Up to the moment the run lets
// go of its port the wizard holds what it held before; afterwards it holds what the run found.
class OutcomeHandOverTest : public ::testing::TestWithParam<Operation> {};

TEST_P(OutcomeHandOverTest, TheWizardChangesOnlyOnceTheRunHasEnded) {
    BusyWizard wizard;
    wizard.app.ForEachSettingPage([](SettingPage& page) { page.ClearFlags(); });
    const WizardValues before = ValuesOf(wizard.app);
    std::optional<WizardValues> asThePortWent;
    wizard.portGone = [&] { asThePortWent = ValuesOf(wizard.app); };
    wizard.Run(GetParam(), {});
    wizard.portGone = {};
    ASSERT_TRUE(asThePortWent);
    EXPECT_TRUE(*asThePortWent == before);
    EXPECT_FALSE(ValuesOf(wizard.app) == before) << "the run changed nothing";
}

INSTANTIATE_TEST_SUITE_P(Operations, OutcomeHandOverTest,
                         ::testing::Values(kWrite, kReadBack, kReadModem),
                         [](const auto& info) { return std::string(info.param.name); });

// The wizard goes while an operation that ends by showing what it read runs: the run still
// ends, and its end leaves the pages, which are gone, alone.
class WizardGoneDuringRunTest : public ::testing::TestWithParam<Operation> {};

TEST_P(WizardGoneDuringRunTest, TheRunEndsWithoutThePages) {
    BusyWizard wizard;
    wizard.Run(GetParam(), RunSteps::During([&wizard] { wizard.wizard.reset(); }));
    EXPECT_EQ(wizard.app.selfdialSetup.committed.idMessage, "PUMP 7") << "the run did not end";
    EXPECT_EQ(wizard.dialogs.messages.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Operations, WizardGoneDuringRunTest,
                         ::testing::Values(kReadModem, kReadBack),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::testing
