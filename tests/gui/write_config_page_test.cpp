#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/exit_confirmation.h"
#include "app/wizard_pages.h"
#include "fakes/line_noise_port.h"
#include "temp_folder.h"
#include "wizard_fixture.h"

namespace telvar::testing {
namespace {

constexpr int kSave = 57603;
constexpr int kTerminal = 1042;
constexpr int kWrite = 1047;
constexpr int kCheck = 1137;

void GoToWritePage(WizardFixture& fixture) {
    for (int step = 0; step < 6 && fixture.ActiveTemplate() != 112; ++step) {
        fixture.Frame().Next();
    }
    ASSERT_EQ(fixture.ActiveTemplate(), 112);
}

struct ExitCase {
    const char* name;
    int modemType;
    std::function<void(CModemWizardApp&)> change;  // applied after all flags were set
    const char* question;                          // nullptr: Finish asks nothing
};

const ExitCase kExitCases[] = {
    {"AllDone", 0, [](CModemWizardApp&) {}, nullptr},
    {"ComNotSaved", 0, [](CModemWizardApp& a) { a.comSetup.saved = false; }, "saved"},
    {"ModemNotSaved", 2, [](CModemWizardApp& a) { a.modemSetup.saved = false; }, "saved"},
    {"ComNotWritten", 1, [](CModemWizardApp& a) { a.comSetup.written = false; }, "written"},
    {"ModemNotWritten", 0, [](CModemWizardApp& a) { a.modemSetup.written = false; }, "written"},
    {"NeitherSavedNorWritten", 0, [](CModemWizardApp& a) { a.comSetup.ClearFlags(); }, "saved"},
    {"SelfDialNotSavedTelvar2", 1, [](CModemWizardApp& a) { a.selfdialSetup.saved = false; },
     "saved"},
    {"SelfDialNotWrittenTelvar2", 1, [](CModemWizardApp& a) { a.selfdialSetup.written = false; },
     "written"},
    {"SelfDialChangedTelvar1", 0, [](CModemWizardApp& a) { a.selfdialSetup.ClearFlags(); },
     nullptr},
    {"SelfDialChangedTelvar3", 2, [](CModemWizardApp& a) { a.selfdialSetup.ClearFlags(); },
     nullptr},
    // The RS422/485 settings count for the modem that uses them.
    {"Rs485NotSavedTelvar3", 2, [](CModemWizardApp& a) { a.rs485Setup.saved = false; }, "saved"},
    {"Rs485NotWrittenTelvar3", 2, [](CModemWizardApp& a) { a.rs485Setup.written = false; },
     "written"},
    {"Rs485ChangedTelvar2", 1, [](CModemWizardApp& a) { a.rs485Setup.ClearFlags(); }, nullptr},
};

struct ExitRun {
    ExitCase exit;
    bool answerYes;
};

std::vector<ExitRun> ExitRuns() {
    std::vector<ExitRun> runs;
    for (const ExitCase& c : kExitCases) {
        runs.push_back({c, true});
        runs.push_back({c, false});
    }
    return runs;
}

class ExitQuestionTest : public ::testing::TestWithParam<ExitRun> {};

TEST_P(ExitQuestionTest, FinishAsksWhenTheConfigurationCountsAsChanged) {
    const ExitCase& c = GetParam().exit;
    const bool yes = GetParam().answerYes;
    WizardFixture fixture;
    fixture.ChooseModemType(c.modemType);
    GoToWritePage(fixture);
    fixture.SetAllFlags();
    c.change(fixture.app);
    fixture.dialogs.answers.push_back(yes);
    QSignalSpy accepted(&fixture.Frame(), &QDialog::accepted);

    fixture.Frame().FinishButton()->click();

    std::vector<ScriptedDialogs::Shown> expected;
    if (c.question != nullptr) {
        const std::string question =
            std::string("Settings have not been ") + c.question + ". Do you wish to exit?";
        expected.push_back({"Exit TELVAR Wizard?", question, MessageIcon::kQuestion});
    }
    EXPECT_EQ(fixture.dialogs.questions, expected);
    const bool closes = c.question == nullptr || yes;
    EXPECT_EQ(accepted.count(), closes ? 1 : 0);
    if (!closes) {
        EXPECT_EQ(fixture.ActiveTemplate(), 112);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, ExitQuestionTest, ::testing::ValuesIn(ExitRuns()),
                         [](const auto& info) {
                             return std::string(info.param.exit.name) +
                                    (info.param.answerYes ? "_Yes" : "_No");
                         });

TEST(WriteConfigPageTest, AfterSaveAndAWriteIntoTheModemFinishAsksNothing) {
    test::TempFolder folder;
    WizardFixture fixture;
    GoToWritePage(fixture);
    fixture.app.currentFileName = (folder / "pump.tvs").string();
    fixture.Control<QPushButton>(kSave)->click();
    QSignalSpy accepted(&fixture.Frame(), &QDialog::accepted);

    fixture.Frame().Finish();  // saved but not written: the answer No keeps the wizard
    ASSERT_EQ(fixture.dialogs.questions.size(), 1u);
    EXPECT_EQ(fixture.dialogs.questions[0].text, kNotWrittenQuestion);
    EXPECT_EQ(accepted.count(), 0);

    fixture.Control<QPushButton>(kWrite)->click();
    EXPECT_EQ(fixture.runner.Runs(), 1);
    EXPECT_NE(fixture.runner.Written().find("AT"), std::string::npos);
    fixture.app.ForEachSettingPage([](SettingPage& page) { EXPECT_TRUE(page.written); });

    fixture.Frame().Finish();
    EXPECT_EQ(fixture.dialogs.questions.size(), 1u) << "Finish asked again after the write";
    EXPECT_EQ(accepted.count(), 1);
}

TEST(WriteConfigPageTest, AFailedWriteLeavesTheWrittenFlags) {
    WizardFixture fixture(ModemKind::kTelvar1);
    fixture.ChooseModemType(1);  // a TELVAR-1 answers where a TELVAR-2 is expected
    GoToWritePage(fixture);
    fixture.app.ForEachSettingPage([](SettingPage& page) { page.written = false; });
    fixture.Control<QPushButton>(kWrite)->click();
    EXPECT_EQ(fixture.runner.Runs(), 1);
    EXPECT_FALSE(fixture.dialogs.messages.empty());
    fixture.app.ForEachSettingPage([](SettingPage& page) { EXPECT_FALSE(page.written); });
}

struct NoiseCase {
    const char* name;
    int button;
    std::string trigger;  // the command whose answer meets a parity error
    int occurrence;       // that command's how-manieth sending
    std::string closing;  // the operation's own box, which comes first
    MessageIcon icon;
};

// A parity error on the line during a write or a check fails it after the operation's own box,
// with a box of the error's own; the written flags stay unset.
TEST(WriteConfigPageTest, ALineErrorFailsTheWriteAndTheCheck) {
    const NoiseCase cases[] = {
        {"Write", kWrite, "AT&D0", 1,
         "Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06",
         MessageIcon::kNone},
        {"Check", kCheck, "X", 1,
         "Self-dialing modem (TELVAR-2) Detected.\nMicrocontroller version: V1.06\nChecked: the "
         "modem holds this configuration.",
         MessageIcon::kInformation},
    };
    for (const NoiseCase& c : cases) {
        SCOPED_TRACE(c.name);
        WizardFixture fixture(ModemKind::kTelvar2);
        fixture.ChooseModemType(kTelvar2);
        GoToWritePage(fixture);
        fixture.app.selfdialSetup.committed.phoneNumber1 = "5551234";
        if (c.button == kCheck) {
            fixture.Control<QPushButton>(kWrite)->click();
            fixture.dialogs.messages.clear();
        }
        fixture.app.ForEachSettingPage([](SettingPage& page) { page.written = false; });
        fixture.runner.MakePortsWith(
            LineNoiseFactory(fixture.runner.Port(), c.trigger, c.occurrence));

        fixture.Control<QPushButton>(c.button)->click();

        EXPECT_EQ(fixture.dialogs.messages,
                  (std::vector<ScriptedDialogs::Shown>{
                      {"", c.closing, c.icon}, {"", "COM2:\nParity Error !", MessageIcon::kNone}}));
        fixture.app.ForEachSettingPage([](SettingPage& page) { EXPECT_FALSE(page.written); });
    }
}

TEST(WriteConfigPageTest, TheTerminalButtonRunsTheTerminalOverThePage) {
    WizardFixture fixture;
    GoToWritePage(fixture);
    std::vector<QWidget*> parents;
    fixture.wizard->Services().openTerminal = [&](QWidget* parent) { parents.push_back(parent); };
    fixture.Control<QPushButton>(kTerminal)->click();
    EXPECT_EQ(parents, std::vector<QWidget*>{fixture.Frame().ActivePage()});
}

struct CheckCase {
    const char* name;
    ModemKind modem;
    int modemType;
    std::optional<KeptSetting> kept;  // a setting the modem keeps whatever it is sent
    bool writeFirst;
    std::string message;
    MessageIcon icon;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kTelvar1Detected =
    "General purpose modem detected.\nModem Firmware version: V3.21 TELVAR 33600 INDUSTRIAL Rev "
    "1\n";
// What a modem fresh from the factory holds otherwise than the test's configuration.
const std::string kFactoryDifferences =
    "Ignore DTR (assume ON): configuration on, modem off\nEnable Auto-Answer: configuration on, "
    "modem off\nAuto-Answer on: configuration 1 rings, modem 0 rings\nDisable Command Echo: "
    "configuration on, modem off\nAuto-detect Speed to: configuration 9600 bit/s, modem 33600 "
    "bit/s\nFirst Phone #: configuration \"5551234\", modem \"\"";

// The words are those of telvar-cli check, whose tests hold the two side by side.
const CheckCase kCheckCases[] = {
    {"HoldsWhatWasWritten", ModemKind::kTelvar2, kTelvar2, std::nullopt, true,
     "Self-dialing modem (TELVAR-2) Detected.\nMicrocontroller version: V1.06\nChecked: the "
     "modem holds this configuration.",
     MessageIcon::kInformation},
    {"KeptAnotherSetting", ModemKind::kTelvar1, kTelvar1, KeptSetting{"E", 1}, true,
     kTelvar1Detected +
         "Differs: the modem does not hold this configuration.\nDisable Command Echo: "
         "configuration on, modem off",
     MessageIcon::kExclamation},
    // A modem fresh from the factory holds its own settings and no number.
    {"NeverWritten", ModemKind::kTelvar1, kTelvar1, std::nullopt, false,
     kTelvar1Detected + "Differs: the modem does not hold this configuration.\n" +
         kFactoryDifferences,
     MessageIcon::kExclamation},
    // Another type is a difference too; what that modem cannot report is not checked.
    {"OfAnotherType", ModemKind::kTelvar1, kTelvar2, std::nullopt, false,
     kTelvar1Detected +
         "Differs: the modem does not hold this configuration.\nModem Type: configuration "
         "TELVAR-2 (PLC Self-Dialing Modem), modem TELVAR-1 (Industrial Modem)\n" +
         kFactoryDifferences +
         "\nNot checked: Baud Rate, Parity, Data Bits, Stop Bits, Enable Self-Dial, Phone "
         "Number to Use, Transmit an ID, ID Message, Send ID Delay, ACK Message, Resend ID "
         "Count, Resend ID Delay, Self-Dial Retry Count, Self-Dial Retry Delay, Continuous "
         "Connection Option, Block Com Port Until Connected (not reported by this model)",
     MessageIcon::kExclamation},
};

class CheckButtonTest : public ::testing::TestWithParam<CheckCase> {};

// The check runs through the page's runner, leaves the configuration and its flags alone, and
// ends with one message box saying what the modem holds.
TEST_P(CheckButtonTest, EndsWithWhatTheModemHolds) {
    const CheckCase& c = GetParam();
    SimOptions modem;
    modem.kind = c.modem;
    modem.faults.keptSetting = c.kept;
    WizardFixture fixture(modem);
    fixture.ChooseModemType(c.modemType);
    GoToWritePage(fixture);
    fixture.app.modemSetup.committed.disableEcho = 1;
    fixture.app.selfdialSetup.committed.phoneNumber1 = "5551234";
    if (c.writeFirst) {
        fixture.Control<QPushButton>(kWrite)->click();
        ASSERT_EQ(fixture.runner.Runs(), 1);
    }
    fixture.dialogs.messages.clear();
    const std::vector<bool> before = fixture.Flags();

    fixture.Control<QPushButton>(kCheck)->click();

    EXPECT_EQ(fixture.runner.Runs(), c.writeFirst ? 2 : 1);
    EXPECT_EQ(fixture.dialogs.messages,
              (std::vector<ScriptedDialogs::Shown>{{"", c.message, c.icon}}));
    EXPECT_EQ(fixture.Flags(), before);
    EXPECT_EQ(fixture.app.modemSetup.committed.disableEcho, 1);
}

INSTANTIATE_TEST_SUITE_P(Modems, CheckButtonTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Help while the check button has the focus opens its own topic; elsewhere on the page, the
// page's.
TEST(WriteConfigPageTest, HelpOnTheCheckButtonShowsItsTopic) {
    WizardFixture fixture;
    GoToWritePage(fixture);
    std::vector<unsigned long> contexts;
    fixture.Frame().SetHelpHandler(
        [&contexts](unsigned long context) { contexts.push_back(context); });
    fixture.Frame().show();
    fixture.Control<QPushButton>(kCheck)->setFocus();
    fixture.Frame().Help();
    fixture.Control<QPushButton>(kWrite)->setFocus();
    fixture.Frame().Help();
    EXPECT_EQ(contexts, (std::vector<unsigned long>{HelpContextOfControl(kCheck),
                                                    HelpContextOfTemplate(112)}));
}

}  // namespace
}  // namespace telvar::testing

namespace telvar::testing {
namespace {

// A value an opened file brought in, which the pages would refuse, is never sent.
struct RefusedValueRun {
    const char* name;
    int button;
    std::function<void(Configuration&)> change;
    int pageTemplate;  // the page shown afterwards
    std::string field;
    std::string refusal;
};

const RefusedValueRun kRefusedValueRuns[] = {
    {"WriteAnswerRings", kWrite, [](Configuration& c) { c.modem.answerRings = 300; }, 107,
     "\"Auto-Answer on\"", "Answer Rings=300: "},
    {"CheckAnswerRings", kCheck, [](Configuration& c) { c.modem.answerRings = -159383553; }, 107,
     "\"Auto-Answer on\"", "Answer Rings=-159383553: "},
    {"WriteBaudRate", kWrite, [](Configuration& c) { c.com.baudRate = 12345; }, 106,
     "\"Baud Rate\"", "Baud Rate=12345: "},
};

class RefusedValueTest : public ::testing::TestWithParam<RefusedValueRun> {};

TEST_P(RefusedValueTest, NamesThePageAndFieldAndShowsThePage) {
    const RefusedValueRun& c = GetParam();
    WizardFixture fixture;
    GoToWritePage(fixture);
    Configuration configuration = fixture.app.GetConfiguration();
    c.change(configuration);
    fixture.app.TakeConfiguration(configuration);

    fixture.Control<QPushButton>(c.button)->click();

    EXPECT_EQ(fixture.runner.Runs(), 0);
    ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
    const std::string& text = fixture.dialogs.messages[0].text;
    EXPECT_NE(text.find(c.field), std::string::npos) << text;
    EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
    EXPECT_NE(text.find(fixture.ActiveCaption()), std::string::npos) << text;
    EXPECT_EQ(fixture.ActiveTemplate(), c.pageTemplate);
}

INSTANTIATE_TEST_SUITE_P(Values, RefusedValueTest, ::testing::ValuesIn(kRefusedValueRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::testing
