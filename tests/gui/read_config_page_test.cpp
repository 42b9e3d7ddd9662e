#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "temp_folder.h"
#include "wizard_fixture.h"

namespace telvar::testing {
namespace {

constexpr int kOpen = 1035;
constexpr int kCountryList = 1094;

class ReadConfigPageTest : public ::testing::Test {
protected:
    QComboBox* Countries() { return fixture.Control<QComboBox>(kCountryList); }
    std::string ShownCountry() { return Countries()->currentText().toStdString(); }
    int CheckedModemType() { return fixture.CheckedModemType(); }
    void Open(const std::string& content) {
        const std::string path = (folder / "opened.tvs").string();
        test::WriteBytes(path, content);
        fixture.dialogs.openChoices.push_back(path);
        fixture.Control<QPushButton>(kOpen)->click();
        ASSERT_EQ(fixture.app.currentFileName, path);
    }

    test::TempFolder folder;
    WizardFixture fixture;
};

TEST_F(ReadConfigPageTest, StartsWithTelvar1AndTheFactoryCountry) {
    EXPECT_EQ(CheckedModemType(), 0);
    EXPECT_EQ(ShownCountry(), "United States of America");
    for (int type = 0; type < 3; ++type) {
        EXPECT_EQ(fixture.Control<QRadioButton>(1073 + type)->text().toStdString(),
                  LoadString(23265 + type));
    }
}

TEST_F(ReadConfigPageTest, TheRadioChoiceBecomesTheModemTypeOnNextAndShowsAgainOnBack) {
    fixture.Control<QRadioButton>(1074)->click();
    EXPECT_EQ(fixture.app.ModemType(), 0) << "the choice counts only when the page is left";
    fixture.Frame().Next();
    EXPECT_EQ(fixture.app.ModemType(), 1);
    fixture.Frame().Next();
    EXPECT_EQ(fixture.ActiveTemplate(), 108);
    fixture.Frame().Back();
    fixture.Frame().Back();
    EXPECT_EQ(fixture.ActiveTemplate(), 111);
    EXPECT_EQ(CheckedModemType(), 1);
}

struct OpenCase {
    const char* name;
    const char* country;  // nullptr: no "Country" key
    const char* shown;
    int modemType;
};

const OpenCase kOpenCases[] = {
    {"ExactCountry", "Germany", "Germany", 0},
    {"LowerCaseCountry", "united kingdom", "United Kingdom", 1},
    {"UnknownCountry", "Atlantis", "", 2},
    {"EmptyCountry", "", "", 1},
    {"NoCountryKey", nullptr, "", 0},
};

class OpenUpdateTest : public ReadConfigPageTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenUpdateTest, TheListAndTheRadiosShowTheFileAndTheFileWinsOverTheChoice) {
    const OpenCase& c = GetParam();
    // A choice not yet taken into the values: the file must win over it.
    fixture.Control<QRadioButton>(1073 + (c.modemType + 1) % 3)->click();
    std::string content =
        "[Modem Settings]\nModem Type=" + std::string(LoadString(23265 + c.modemType)) +
        "\n[Self-Dial Settings]\n";
    if (c.country != nullptr) {
        content += std::string("Country=") + c.country + "\n";
    }
    Open(content);
    EXPECT_EQ(ShownCountry(), c.shown);
    EXPECT_EQ(fixture.app.selfdialSetup.committed.country, c.country ? c.country : "");
    EXPECT_EQ(CheckedModemType(), c.modemType);
    // Selecting the loaded country is not a choice of the user: the file stays saved.
    EXPECT_TRUE(fixture.app.selfdialSetup.saved);
    fixture.Frame().Next();
    EXPECT_EQ(fixture.app.ModemType(), c.modemType);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenUpdateTest, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadConfigPageTest, OpenStartsInTheProjectsFolderThenAtTheOpenedFile) {
    fixture.app.installationDirectory = "/opt/torvex";
    fixture.Control<QPushButton>(kOpen)->click();  // cancelled
    EXPECT_TRUE(fixture.app.currentFileName.empty());
    Open("[Modem Settings]\nDescription=Tank\n");
    EXPECT_EQ(fixture.app.description, "Tank");
    EXPECT_EQ(
        fixture.dialogs.openStartedAt,
        (std::vector<std::string>{"/opt/torvex/projects/*.tvs", "/opt/torvex/projects/*.tvs"}));
    fixture.Control<QPushButton>(kOpen)->click();
    EXPECT_EQ(fixture.dialogs.openStartedAt.back(), fixture.app.currentFileName);
}

TEST_F(ReadConfigPageTest, AFileThatCannotBeReadIsReportedAndChangesNothing) {
    fixture.app.description = "unchanged";
    fixture.ChooseModemType(2);
    fixture.dialogs.openChoices.push_back(folder.path().string());  // a folder, not a file
    fixture.Control<QPushButton>(kOpen)->click();
    ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
    EXPECT_NE(fixture.dialogs.messages[0].text.find(folder.path().string()), std::string::npos);
    EXPECT_TRUE(fixture.app.currentFileName.empty());
    EXPECT_EQ(fixture.app.description, "unchanged");
    EXPECT_EQ(CheckedModemType(), 2);
}

TEST_F(ReadConfigPageTest, ChoosingACountryClearsOnlyTheSelfDialSavedFlag) {
    struct Case {
        Qt::Key key;
        const char* country;
    };
    // Home picks the empty entry, End the last country.
    for (const Case& c : {Case{Qt::Key_Home, ""}, Case{Qt::Key_End, "Zimbabwe"}}) {
        SCOPED_TRACE(c.country);
        fixture.app.ForEachSettingPage([](SettingPage& page) { page.saved = page.written = true; });
        QTest::keyClick(Countries(), c.key);
        EXPECT_EQ(ShownCountry(), c.country);
        EXPECT_EQ(fixture.app.selfdialSetup.committed.country, c.country);
        EXPECT_FALSE(fixture.app.selfdialSetup.saved);
        EXPECT_TRUE(fixture.app.selfdialSetup.written);
        EXPECT_TRUE(fixture.app.comSetup.saved);
        EXPECT_TRUE(fixture.app.modemSetup.saved);
        EXPECT_TRUE(fixture.app.rs485Setup.saved);
    }
}

// Picking an entry from the open list signals a choice even when it is the entry shown.
TEST_F(ReadConfigPageTest, ChoosingTheChosenCountryAgainChangesNothing) {
    const int shown = Countries()->currentIndex();
    ASSERT_EQ(ShownCountry(), "United States of America");
    emit Countries()->activated(shown);
    EXPECT_TRUE(fixture.app.selfdialSetup.saved);

    // The list keeps its entry when the country changes elsewhere (the Self-Dialing page's
    // restore): picking that entry then commits it.
    fixture.app.selfdialSetup.committed.country = "Canada";
    emit Countries()->activated(shown);
    EXPECT_EQ(fixture.app.selfdialSetup.committed.country, "United States of America");
    EXPECT_FALSE(fixture.app.selfdialSetup.saved);
}

TEST_F(ReadConfigPageTest, TheHelpButtonsAskForTheContentsAndTheLicence) {
    using Command = CModemWizardApp::HelpCommand;
    std::vector<std::pair<Command, unsigned long>> requests;
    fixture.app.helpViewer = [&](const std::string&, Command command, unsigned long data) {
        requests.emplace_back(command, data);
    };
    fixture.Control<QPushButton>(1087)->click();
    fixture.Control<QPushButton>(1133)->click();
    EXPECT_EQ(requests, (std::vector<std::pair<Command, unsigned long>>{
                            {Command::kContents, 0}, {Command::kContext, 1000005520}}));
}

}  // namespace
}  // namespace telvar::testing
