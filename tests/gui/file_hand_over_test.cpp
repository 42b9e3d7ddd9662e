#include "gui/desktop/file_hand_over.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <ostream>

#include "setting_page_fixture.h"
#include "temp_folder.h"

namespace telvar::testing {
namespace {

using gui::FileHandOver;

constexpr int kWaitMs = 5000;
constexpr int kReadConfigTemplate = 111;
constexpr int kSelfDialTemplate = 108;
constexpr int kModemTemplate = 107;
constexpr int kCountryList = 1094;
constexpr int kSendDelay = 1017;

// A TELVAR-2 configuration of a pump station in the United Kingdom, sending its ID after 3 s.
const char* const kPumpStation =
    "[Modem Settings]\r\nDescription=Pump station\r\n"
    "Modem Type=TELVAR-2 (PLC Self-Dialing Modem)\r\n"
    "[Self-Dial Settings]\r\nCountry=United Kingdom\r\nSend Delay=30\r\n";

class FileHandOverTest : public ::testing::Test {
protected:
    FileHandOverTest() { test::WriteBytes(pump, kPumpStation); }

    int CheckedModemType() { return fixture.CheckedModemType(); }
    std::string ShownCountry() {
        return fixture.Control<QComboBox>(kCountryList)->currentText().toStdString();
    }
    void GoTo(int templateId) { ASSERT_TRUE(fixture.GoTo(templateId)); }
    // The Self-Dialing page, active, with its ID fields open for typing.
    void GoToSelfDialFields() {
        fixture.ChooseModemType(1);
        SelfDialSettings& s = fixture.app.selfdialSetup.committed;
        s.enableSelfDial = 1;
        s.phoneNumber1 = "5551234";
        s.transmitId = 1;
        GoTo(kSelfDialTemplate);
        ASSERT_TRUE(fixture.ShowActive());
        ASSERT_TRUE(fixture.OnPage(kSendDelay)->isEnabled());
    }
    // What a user sees once the pump station is open.
    void ExpectPumpStationShown() {
        EXPECT_EQ(fixture.app.currentFileName, pump.string());
        EXPECT_EQ(fixture.app.description, "Pump station");
        EXPECT_EQ(fixture.ActiveTemplate(), kReadConfigTemplate);
        EXPECT_EQ(CheckedModemType(), 1);
        EXPECT_EQ(ShownCountry(), "United Kingdom");
        EXPECT_EQ(fixture.app.selfdialSetup.committed.sendDelay, 30);
    }
    void ExpectNothingOpened() {
        EXPECT_EQ(fixture.app.currentFileName, "");
        EXPECT_EQ(fixture.app.description, "");
        EXPECT_EQ(fixture.app.ModemType(), 0);
    }

    test::TempFolder folder;
    std::filesystem::path pump = folder / "pump station 4.tvs";
    SettingPageFixture fixture;
    FileHandOver handOver{*fixture.wizard};
};

// A fresh wizard has nothing to lose: the file named at start-up opens without a question.
TEST_F(FileHandOverTest, OpensTheFileAndShowsItsValuesOnTheFirstPage) {
    handOver.Open(pump.string());
    EXPECT_TRUE(fixture.dialogs.questions.empty());
    EXPECT_TRUE(fixture.dialogs.messages.empty());
    ExpectPumpStationShown();
    EXPECT_TRUE(fixture.app.comSetup.saved);
    EXPECT_FALSE(fixture.app.comSetup.written);
}

struct UnsavedCase {
    const char* name;
    friend void PrintTo(const UnsavedCase& c, std::ostream* os) { *os << c.name; }
    bool answer;
    bool opened;
};

class UnsavedSettingsTest : public FileHandOverTest,
                            public ::testing::WithParamInterface<UnsavedCase> {};

// The Modem Parameters page clears its own flags when shown, so that the settings count as not
// saved; the question decides. Either way the wizard shows the first page, as after Back.
TEST_P(UnsavedSettingsTest, AsksBeforeReplacingThem) {
    const UnsavedCase& c = GetParam();
    GoTo(kModemTemplate);
    fixture.dialogs.answers.push_back(c.answer);
    handOver.Activate(pump.string());

    const ScriptedDialogs::Shown question{std::string(gui::kReplaceSettingsCaption),
                                          gui::ReplaceSettingsQuestion(pump.string()),
                                          MessageIcon::kQuestion};
    EXPECT_EQ(fixture.dialogs.questions, std::vector<ScriptedDialogs::Shown>{question});
    EXPECT_TRUE(fixture.Frame().isVisible()) << "the wizard did not come to the front";
    if (c.opened) {
        ExpectPumpStationShown();
    } else {
        ExpectNothingOpened();
        EXPECT_EQ(fixture.ActiveTemplate(), kReadConfigTemplate);
        EXPECT_FALSE(fixture.app.modemSetup.saved);
    }
}

const UnsavedCase kUnsavedCases[] = {
    {"AnsweredYes", true, true},
    {"AnsweredNo", false, false},
};

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedSettingsTest, ::testing::ValuesIn(kUnsavedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileHandOverTest, AStartWithoutAFileOnlyBringsTheWizardForward) {
    GoTo(kModemTemplate);
    handOver.Activate("");
    EXPECT_TRUE(fixture.Frame().isVisible());
    EXPECT_TRUE(fixture.dialogs.questions.empty());
    EXPECT_EQ(fixture.ActiveTemplate(), kModemTemplate);
    ExpectNothingOpened();
}

struct FailureCase {
    const char* name;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
    const char* file;  // under the test's folder; "" for the folder itself
    const char* reason;
};

class FailedOpenTest : public FileHandOverTest,
                       public ::testing::WithParamInterface<FailureCase> {};

// A mistyped name must not pass for a configuration of defaults.
TEST_P(FailedOpenTest, IsReportedWithTheNameAndChangesNothing) {
    const FailureCase& c = GetParam();
    fixture.ChooseModemType(2);
    const std::string path = (folder / c.file).string();
    handOver.Open(path);
    ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
    EXPECT_EQ(fixture.dialogs.messages[0].text,
              "Could not open the configuration file " + path + ": " + c.reason);
    EXPECT_EQ(fixture.dialogs.messages[0].icon, MessageIcon::kExclamation);
    EXPECT_EQ(fixture.app.currentFileName, "");
    EXPECT_EQ(fixture.app.ModemType(), 2);
    EXPECT_EQ(CheckedModemType(), 2);
}

const FailureCase kFailureCases[] = {
    {"Missing", "pump station 5.tvs", "No such file or directory"},
    {"Folder", "", "Is a directory"},
};

INSTANTIATE_TEST_SUITE_P(Files, FailedOpenTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Text typed into a field that takes it only on losing the focus: it counts as a change before
// the question, and must not land in the opened configuration afterwards.
TEST_F(FileHandOverTest, TextStillBeingTypedCountsAndStaysOutOfTheOpenedFile) {
    GoToSelfDialFields();
    fixture.app.ForEachSettingPage([](SettingPage& page) { page.saved = true; });
    fixture.Type(kSendDelay, QStringLiteral("7"));
    ASSERT_TRUE(fixture.app.selfdialSetup.saved) << "the field took its text before leaving";
    fixture.dialogs.answers.push_back(true);
    handOver.Open(pump.string());

    EXPECT_EQ(fixture.dialogs.questions.size(), 1u);
    ExpectPumpStationShown();
    EXPECT_TRUE(fixture.app.selfdialSetup.saved);
}

// The page says what is wrong with the entry; the file is reported as not opened rather than
// silently dropped.
TEST_F(FileHandOverTest, AnEntryThePageRefusesKeepsThePageAndTheConfiguration) {
    GoToSelfDialFields();
    fixture.Type(kSendDelay, QStringLiteral("100000"));
    handOver.Open(pump.string());
    ASSERT_EQ(fixture.dialogs.messages.size(), 2u) << "the page did not report its entry";
    EXPECT_EQ(fixture.dialogs.messages[1].text,
              "The configuration file " + pump.string() +
                  " was not opened: the entry on this page must be corrected first.");
    EXPECT_EQ(fixture.dialogs.messages[1].icon, MessageIcon::kExclamation);
    EXPECT_TRUE(fixture.dialogs.questions.empty());
    EXPECT_EQ(fixture.ActiveTemplate(), kSelfDialTemplate);
    EXPECT_EQ(fixture.app.currentFileName, "");
    EXPECT_FALSE(handOver.IsWaiting());
}

// Nothing changes under a running modem operation; the file opens once the run has ended.
TEST_F(FileHandOverTest, WaitsForARunningOperationToEnd) {
    const std::string missing = (folder / "gone.tvs").string();
    fixture.runner.Run(
        [&](const ModemSeams&) {
            handOver.Activate(missing);
            handOver.Activate(pump.string());  // the later one replaces the waiting one
            EXPECT_TRUE(handOver.IsWaiting());
            EXPECT_EQ(fixture.app.currentFileName, "");
            return true;
        },
        {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handOver.IsWaiting(); }, kWaitMs));
    ExpectPumpStationShown();
    EXPECT_TRUE(fixture.dialogs.messages.empty()) << "the replaced file was opened too";
}

TEST_F(FileHandOverTest, WaitsForAModalWindowToClose) {
    fixture.Frame().show();
    QDialog modal(&fixture.Frame());
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    handOver.Activate(pump.string());
    EXPECT_TRUE(handOver.IsWaiting());
    EXPECT_EQ(fixture.app.currentFileName, "");

    modal.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handOver.IsWaiting(); }, kWaitMs));
    ExpectPumpStationShown();
}

}  // namespace
}  // namespace telvar::testing
