// "Read Configuration from the Modem" on the first page: the modem's values reach every page as a
// file's do after Open, unsaved, with one message naming what was read and what was not.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <string>
#include <vector>

#include "app/wizard_pages.h"
#include "fakes/wizard_operations.h"
#include "setting_page_fixture.h"

namespace telvar::testing {
namespace {

constexpr int kReadModem = 1138;
constexpr int kDisableEcho = 1058;
constexpr int kPhoneNumber1 = 1014;
constexpr int kModemPage = 107;
constexpr int kSelfDialPage = 108;

// Writes a station's configuration into the fixture's modem from another application, as a
// technician did years ago, and forgets the messages of that.
void ConfigureStation(SettingPageFixture& fixture, int modemType) {
    CModemWizardApp station;
    station.readConfig.modemType = modemType;
    station.modemSetup.committed.disableEcho = 1;
    station.selfdialSetup.committed.phoneNumber1 = "5550101";
    station.selfdialSetup.committed.idMessage = "PUMP 7";
    fixture.runner.Run([&station](const ModemSeams& seams) { return WriteFrom(station, seams); },
                       {});
    ASSERT_EQ(fixture.runner.Runs(), 1);
    fixture.dialogs.messages.clear();
}

// The lines of the closing message.
std::vector<std::string> Lines(const std::string& message) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = message.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(message.substr(from, end - from));
    }
    lines.push_back(message.substr(from));
    return lines;
}

// The lines of the message between the line that starts with heading and the next empty one.
std::vector<std::string> Section(const std::string& message, const std::string& heading) {
    const std::vector<std::string> lines = Lines(message);
    auto line = std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& text) { return text.starts_with(heading); });
    std::vector<std::string> section;
    if (line != lines.end()) {
        for (++line; line != lines.end() && !line->empty(); ++line) {
            section.push_back(*line);
        }
    }
    return section;
}

bool Holds(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.starts_with(start); });
}

struct ReadCase {
    const char* name;
    ModemKind modem;
    int modemType;
    std::vector<std::string> changed;  // some lines of what the read changed
    std::vector<std::string> notRead;  // some lines of what it did not read
};

const ReadCase kReadCases[] = {
    {"Telvar1",
     ModemKind::kTelvar1,
     kTelvar1,
     {"Disable Command Echo: off -> on", "First Phone #: \"\" -> \"5550101\""},
     {"ID Message: not reported by this model", "Communication Mode: not reported by this model"}},
    {"Telvar2",
     ModemKind::kTelvar2,
     kTelvar2,
     {"Modem Type: TELVAR-1 (Industrial Modem) -> TELVAR-2 (PLC Self-Dialing Modem)",
      "Disable Command Echo: off -> on", "First Phone #: \"\" -> \"5550101\"",
      "ID Message: \"\" -> \"PUMP 7\""},
     {"Communication Mode: not reported by this model"}},
    {"Telvar3",
     ModemKind::kTelvar3,
     kTelvar3,
     {"Modem Type: TELVAR-1 (Industrial Modem) -> TELVAR-3 (Modem with RS485 Port)",
      "Disable Command Echo: off -> on", "First Phone #: \"\" -> \"5550101\""},
     {"Baud Rate: not reported by this model", "Communication Mode: not reported by this model"}},
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadModemButtonTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadModemButtonTest, ShowsTheModemsValuesOnEveryPageUnsaved) {
    const ReadCase& c = GetParam();
    SettingPageFixture fixture(c.modem);
    ConfigureStation(fixture, c.modemType);
    fixture.SetAllFlags();
    // A choice on the page not yet taken: the modem's own type wins over it, as a file's does.
    fixture.Control<QRadioButton>(1073 + (c.modemType + 1) % 3)->click();

    fixture.Control<QPushButton>(kReadModem)->click();

    EXPECT_EQ(fixture.runner.Runs(), 2);
    ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
    const std::string& message = fixture.dialogs.messages[0].text;
    // One setting a line: what changed, then what was not read and why.
    const std::vector<std::string> changed = Section(message, "Read from the modem: ");
    const std::vector<std::string> notRead = Section(message, "Not read, kept as they were:");
    for (const std::string& line : c.changed) {
        EXPECT_NE(std::find(changed.begin(), changed.end(), line), changed.end()) << line << "\n"
                                                                                  << message;
    }
    for (const std::string& line : c.notRead) {
        EXPECT_NE(std::find(notRead.begin(), notRead.end(), line), notRead.end()) << line << "\n"
                                                                                  << message;
        EXPECT_FALSE(Holds(changed, line.substr(0, line.find(':') + 1))) << line;
    }
    // A setting the modem already held as the wizard did is read but not named.
    EXPECT_FALSE(Holds(changed, "Baud Rate:")) << message;
    EXPECT_EQ(fixture.app.selfdialSetup.committed.phoneNumber1, "5550101");
    EXPECT_EQ(fixture.CheckedModemType(), c.modemType);
    EXPECT_EQ(fixture.Flags(), std::vector<bool>(8, false));

    // The later pages show what was read when they are visited, as after Open.
    ASSERT_TRUE(fixture.GoTo(c.modemType == kTelvar2 ? kSelfDialPage : kModemPage));
    EXPECT_EQ(fixture.app.ModemType(), c.modemType);
    if (c.modemType == kTelvar2) {
        EXPECT_EQ(fixture.Control<QLineEdit>(kPhoneNumber1)->text().toStdString(), "5550101");
        ASSERT_TRUE(fixture.GoTo(kModemPage));
    }
    EXPECT_TRUE(fixture.Control<QCheckBox>(kDisableEcho)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Modems, ReadModemButtonTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The read replaces what the pages hold, as Open does: with settings not saved it asks first,
// and No leaves the modem unasked and the settings as they were.
TEST(ReadModemButtonQuestionTest, AsksBeforeSettingsNotSavedWouldBeLost) {
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "Yes" : "No");
        SettingPageFixture fixture(ModemKind::kTelvar1);
        ConfigureStation(fixture, kTelvar1);
        fixture.app.modemSetup.committed.userString = "ATS0=2";
        fixture.app.modemSetup.ClearFlags();
        fixture.dialogs.answers.push_back(answer);

        fixture.Control<QPushButton>(kReadModem)->click();

        ASSERT_EQ(fixture.dialogs.questions.size(), 1u);
        EXPECT_EQ(fixture.dialogs.questions[0],
                  (ScriptedDialogs::Shown{"Read Configuration from the Modem",
                                          "Settings have not been saved. Do you wish to replace "
                                          "them with the modem's configuration?",
                                          MessageIcon::kQuestion}));
        EXPECT_EQ(fixture.runner.Runs(), answer ? 2 : 1);
        EXPECT_EQ(fixture.dialogs.messages.size(), answer ? 1u : 0u);
        EXPECT_EQ(fixture.app.modemSetup.committed.disableEcho, answer ? 1 : 0);
    }
}

TEST(ReadModemButtonQuestionTest, SavedSettingsAreReplacedWithoutAQuestion) {
    SettingPageFixture fixture(ModemKind::kTelvar1);
    ConfigureStation(fixture, kTelvar1);
    fixture.SetAllFlags();
    fixture.Control<QPushButton>(kReadModem)->click();
    EXPECT_TRUE(fixture.dialogs.questions.empty());
    EXPECT_EQ(fixture.runner.Runs(), 2);
}

// A modem that cannot be read leaves everything as it was, the page's own choice included, and
// says why in one message.
TEST(ReadModemButtonFailureTest, AModemThatDoesNotAnswerChangesNothing) {
    SimOptions silent;
    silent.faults.silent = true;
    SettingPageFixture fixture(silent);
    fixture.app.description = "Tank";
    fixture.app.modemSetup.committed.disableEcho = 1;
    fixture.SetAllFlags();
    fixture.Control<QRadioButton>(1075)->click();

    fixture.Control<QPushButton>(kReadModem)->click();

    EXPECT_EQ(fixture.runner.Runs(), 1);
    ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
    EXPECT_EQ(fixture.dialogs.messages[0].text.find("Read from the modem"), std::string::npos)
        << fixture.dialogs.messages[0].text;
    EXPECT_EQ(fixture.CheckedModemType(), kTelvar3);
    EXPECT_EQ(fixture.app.ModemType(), kTelvar1);
    EXPECT_EQ(fixture.app.description, "Tank");
    EXPECT_EQ(fixture.app.modemSetup.committed.disableEcho, 1);
    EXPECT_EQ(fixture.Flags(), std::vector<bool>(8, true));
}

// Help while the button has the focus opens its own topic; elsewhere on the page, the page's.
TEST(ReadModemButtonHelpTest, HelpOnTheButtonShowsItsTopic) {
    SettingPageFixture fixture;
    std::vector<unsigned long> contexts;
    fixture.Frame().SetHelpHandler(
        [&contexts](unsigned long context) { contexts.push_back(context); });
    fixture.Frame().show();
    fixture.Control<QPushButton>(kReadModem)->setFocus();
    fixture.Frame().Help();
    fixture.Control<QPushButton>(1035)->setFocus();
    fixture.Frame().Help();
    EXPECT_EQ(contexts, (std::vector<unsigned long>{HelpContextOfControl(kReadModem),
                                                    HelpContextOfTemplate(111)}));
}

}  // namespace
}  // namespace telvar::testing
