#include "gui/pages/configuration_files.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "config_home.h"
#include "temp_folder.h"
#include "wizard_fixture.h"

namespace telvar::testing {
namespace {

using test::ReadBytes;

class FileCommandsTest : public ::testing::Test {
protected:
    void ClickOnWritePage(int id) {
        for (int step = 0; step < 6 && fixture.ActiveTemplate() != 112; ++step) {
            fixture.Frame().Next();
        }
        ASSERT_EQ(fixture.ActiveTemplate(), 112);
        fixture.Control<QPushButton>(id)->click();
    }
    void ClearSavedFlags() {
        fixture.app.ForEachSettingPage([](SettingPage& page) { page.saved = false; });
    }
    bool AllSaved() {
        bool all = true;
        fixture.app.ForEachSettingPage([&](SettingPage& page) { all = all && page.saved; });
        return all;
    }

    ConfigHome configHome;
    HomeFolder home;
    test::TempFolder folder;
    WizardFixture fixture;
};

constexpr int kSave = 57603;
constexpr int kSaveAs = 57604;

TEST_F(FileCommandsTest, SaveWithoutAFileNameAsksOnceThenWritesAtOnce) {
    const std::string path = (folder / "pump.tvs").string();
    fixture.dialogs.saveChoices.push_back(gui::WizardDialogs::SaveChoice{path, "Pump station 4"});
    ClickOnWritePage(kSave);
    // Nothing proposed: the user's home, as there is no documents folder.
    EXPECT_EQ(fixture.dialogs.saveStartedAt, std::vector<std::string>{(home / "*.tvs").string()});
    EXPECT_EQ(fixture.app.currentFileName, path);
    EXPECT_EQ(fixture.app.description, "Pump station 4");
    EXPECT_NE(ReadBytes(path).find("Description=Pump station 4\r\n"), std::string::npos);
    EXPECT_TRUE(AllSaved());

    ClearSavedFlags();
    fixture.app.description = "Pump station 5";
    fixture.Control<QPushButton>(kSave)->click();
    EXPECT_EQ(fixture.dialogs.saveStartedAt.size(), 1u) << "Save asked for a name again";
    EXPECT_NE(ReadBytes(path).find("Description=Pump station 5\r\n"), std::string::npos);
    EXPECT_TRUE(AllSaved());
    EXPECT_TRUE(fixture.dialogs.messages.empty());
}

TEST_F(FileCommandsTest, SaveAsProposesTheCurrentFileAndItsDescriptionThenSaves) {
    const std::string first = (folder / "first.tvs").string();
    const std::string second = (folder / "second.tvs").string();
    fixture.app.currentFileName = first;
    fixture.app.description = "before";
    ClearSavedFlags();
    fixture.dialogs.saveChoices.push_back(gui::WizardDialogs::SaveChoice{second, "after"});
    ClickOnWritePage(kSaveAs);
    EXPECT_EQ(fixture.dialogs.saveStartedAt, std::vector<std::string>{first});
    EXPECT_EQ(fixture.dialogs.saveDescriptions, std::vector<std::string>{"before"});
    EXPECT_EQ(fixture.app.currentFileName, second);
    EXPECT_EQ(fixture.app.description, "after");
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_NE(ReadBytes(second).find("Description=after\r\n"), std::string::npos);
    EXPECT_TRUE(AllSaved());
}

TEST_F(FileCommandsTest, CancellingSaveAsChangesNothing) {
    const std::string current = (folder / "kept.tvs").string();
    fixture.app.currentFileName = current;
    fixture.app.description = "kept description";
    ClearSavedFlags();
    ClickOnWritePage(kSaveAs);  // no choice queued: the dialog is cancelled
    EXPECT_EQ(fixture.dialogs.saveStartedAt.size(), 1u);
    EXPECT_EQ(fixture.app.currentFileName, current);
    EXPECT_EQ(fixture.app.description, "kept description");
    EXPECT_FALSE(std::filesystem::exists(current));
    EXPECT_FALSE(AllSaved());
}

TEST_F(FileCommandsTest, AFailedSaveIsReportedAndLeavesTheFlags) {
    fixture.app.currentFileName = (folder / "missing" / "pump.tvs").string();
    ClearSavedFlags();
    ClickOnWritePage(kSave);
    ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
    EXPECT_NE(fixture.dialogs.messages[0].text.find("missing/pump.tvs"), std::string::npos);
    EXPECT_TRUE(fixture.dialogs.saveStartedAt.empty());
    EXPECT_FALSE(AllSaved());
}

// A name that could not be saved to does not become the configuration's file: the next Save
// goes where the configuration came from, or asks again when it came from nowhere.
TEST_F(FileCommandsTest, AFailedSaveAsKeepsThePreviousFileName) {
    const std::string unreachable = (folder / "missing" / "pump.tvs").string();
    for (const std::string& previous : {(folder / "kept.tvs").string(), std::string()}) {
        SCOPED_TRACE(previous);
        fixture.app.currentFileName = previous;
        fixture.dialogs.saveStartedAt.clear();
        fixture.dialogs.messages.clear();
        fixture.dialogs.saveChoices.push_back(
            gui::WizardDialogs::SaveChoice{unreachable, "typed description"});
        ClearSavedFlags();
        ClickOnWritePage(kSaveAs);
        ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
        EXPECT_NE(fixture.dialogs.messages[0].text.find("missing/pump.tvs"), std::string::npos);
        EXPECT_EQ(fixture.app.currentFileName, previous);
        EXPECT_EQ(fixture.app.description, "typed description");
        EXPECT_FALSE(AllSaved());

        fixture.Control<QPushButton>(kSave)->click();  // no choice queued when it asks
        EXPECT_EQ(fixture.dialogs.saveStartedAt.size(), previous.empty() ? 2u : 1u);
        EXPECT_EQ(fixture.dialogs.messages.size(), 1u);
        EXPECT_EQ(AllSaved(), !previous.empty());
        if (!previous.empty()) {
            EXPECT_NE(ReadBytes(previous).find("Description=typed description\r\n"),
                      std::string::npos);
        }
    }
}

struct StartCase {
    const char* name;
    const char* currentFile;
    const char* dunmereIni;  // nullptr: no dunmere.ini at all
    const char* openStart;
    const char* saveStart;
};

const StartCase kStartCases[] = {
    {"NothingKnown", "", nullptr, "/opt/torvex/projects/*.tvs", ""},
    {"PathKey", "", "[Installation Directory]\nPath=/data/modems\nPath32=/opt/other\n",
     "/opt/torvex/projects/*.tvs", "/data/modems/*.tvs"},
    {"OnlyPath32", "", "[Installation Directory]\nPath32=/opt/other\n",
     "/opt/torvex/projects/*.tvs", ""},
    {"EmptyPath", "", "[Installation Directory]\nPath=\n", "/opt/torvex/projects/*.tvs", ""},
    {"CurrentFileWins", "/home/u/pump.tvs", "[Installation Directory]\nPath=/data/modems\n",
     "/home/u/pump.tvs", "/home/u/pump.tvs"},
};

class StartPathTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartPathTest, OpenAndSaveAsStartWhereTheyShould) {
    const StartCase& c = GetParam();
    ConfigHome configHome;
    if (c.dunmereIni != nullptr) {
        configHome.WriteDunmereIni(c.dunmereIni);
    }
    CModemWizardApp app;
    app.installationDirectory = "/opt/torvex";
    app.currentFileName = c.currentFile;
    EXPECT_EQ(gui::OpenStartPath(app), c.openStart);
    EXPECT_EQ(gui::SaveAsProposal(app), c.saveStart);
}

INSTANTIATE_TEST_SUITE_P(Situations, StartPathTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WritableCase {
    const char* name;
    const char* proposal;
    std::vector<std::string> writable;
    const char* start;
};

const WritableCase kWritableCases[] = {
    {"OwnFolderWritable",
     "/srv/projects/pump.tvs",
     {"/srv/projects", "/home/u/Documents"},
     "/srv/projects/pump.tvs"},
    {"ReadOnlyExample",
     "/usr/share/telvar-wizard/projects/pump.tvs",
     {"/home/u/Documents", "/home/u"},
     "/home/u/Documents/pump.tvs"},
    {"NoDocumentsFolder", "/usr/share/projects/pump.tvs", {"/home/u"}, "/home/u/pump.tvs"},
    {"PathKeyReadOnly", "/mnt/share/*.tvs", {"/home/u/Documents"}, "/home/u/Documents/*.tvs"},
    {"NothingProposed", "", {"/home/u/Documents"}, "/home/u/Documents/*.tvs"},
    {"NothingWritable", "/usr/share/projects/pump.tvs", {}, "/usr/share/projects/pump.tvs"},
};

class WritableStartTest : public ::testing::TestWithParam<WritableCase> {};

TEST_P(WritableStartTest, SaveAsStartsWhereItCanSave) {
    const WritableCase& c = GetParam();
    const std::vector<std::string> fallbacks{"/home/u/Documents", "/home/u"};
    const auto writable = [&c](const std::string& folder) {
        return std::find(c.writable.begin(), c.writable.end(), folder) != c.writable.end();
    };
    EXPECT_EQ(gui::WritableStartPath(c.proposal, fallbacks, writable), c.start);
}

INSTANTIATE_TEST_SUITE_P(Folders, WritableStartTest, ::testing::ValuesIn(kWritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder that does not exist takes no file, for the superuser too.
TEST(SaveAsStart, MovesToTheDocumentsFolderThenHome) {
    ConfigHome configHome;
    HomeFolder home;
    CModemWizardApp app;
    app.currentFileName = (home / "gone" / "pump.tvs").string();
    EXPECT_EQ(gui::SaveAsStartPath(app), (home / "pump.tvs").string());
    std::filesystem::create_directory(home / "Documents");
    EXPECT_EQ(gui::SaveAsStartPath(app), (home / "Documents" / "pump.tvs").string());
    app.currentFileName = (home / "pump.tvs").string();
    EXPECT_EQ(gui::SaveAsStartPath(app), app.currentFileName);
}

}  // namespace
}  // namespace telvar::testing
