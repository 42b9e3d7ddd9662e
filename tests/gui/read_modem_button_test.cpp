// "Read Configuration from the Modem" on the first page: the modem's values reach every page as a
// file's do after Open, unsaved, with one message naming what was read and what was not.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

// The line of the closing message that starts with start, without it.
std::string LineAfter(const std::string& message, const std::string& start) {
    const std::size_t at = message.find("\n" + start);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + 1 + start.size();
    return message.substr(from, message.find('\n', from) - from);
}

struct ReadCase {
    const char* name;
    ModemKind modem;
    int modemType;
    std::vector<std::string> read;     // some labels the message names as read
    std::vector<std::string> notRead;  // and some as not read
};

const ReadCase kReadCases[] = {
    {"Telvar1",
     ModemKind::kTelvar1,
     kTelvar1,
     {"Modem Type", "Disable Command Echo", "First Phone #", "Baud Rate"},
     {"ID Message", "Communication Mode"}},
    {"Telvar2",
     ModemKind::kTelvar2,
     kTelvar2,
     {"Modem Type", "Disable Command Echo", "First Phone #", "ID Message", "Send ID Delay"},
     {"Communication Mode"}},
    {"Telvar3",
     ModemKind::kTelvar3,
     kTelvar3,
     {"Modem Type", "Disable Command Echo", "First Phone #"},
     {"Baud Rate", "Communication Mode"}},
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
    const std::string read = LineAfter(message, "Read from the modem: ");
    const std::string notRead = LineAfter(message, "Not read: ");
    for (const std::string& label : c.read) {
        EXPECT_NE(read.find(label), std::string::npos) << label << "\n" << message;
        EXPECT_EQ(notRead.find(label), std::string::npos) << label << "\n" << message;
    }
    for (const std::string& label : c.notRead) {
        EXPECT_NE(notRead.find(label), std::string::npos) << label << "\n" << message;
    }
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
