#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "fakes/wizard_operations.h"
#include "gui/widgets/id_message_edit.h"
#include "pages/write_config.h"
#include "setting_page_fixture.h"

namespace telvar::testing {
namespace {

constexpr int kSelfDialPage = 108;
constexpr int kComPage = 106;
constexpr int kModemPage = 107;

class SelfDialPageTest : public ::testing::Test {
protected:
    explicit SelfDialPageTest(ModemKind modem = ModemKind::kTelvar2) : fixture(modem) {}

    // Self-dialling on with a first number, so that every field is open.
    void SetUp() override {
        fixture.OpenEverySelfDialField();
        ASSERT_TRUE(fixture.GoTo(kSelfDialPage));
        ASSERT_TRUE(fixture.ShowActive());
    }

    template <class Widget = QWidget>
    Widget* Control(int id) {
        return fixture.OnPage<Widget>(id);
    }
    std::string Text(int id) { return Control<QLineEdit>(id)->text().toStdString(); }

    // The last message, which must carry the exclamation icon of the field checks.
    std::string LastFieldMessage() {
        if (fixture.dialogs.messages.empty()) {
            return {};
        }
        EXPECT_EQ(fixture.dialogs.messages.back().icon, MessageIcon::kExclamation);
        return fixture.dialogs.messages.back().text;
    }

    SettingPageFixture fixture;
    CSelfdialSetup& page = fixture.app.selfdialSetup;
    SelfDialSettings& committed = fixture.app.selfdialSetup.committed;
};

TEST_F(SelfDialPageTest, ShowsTheCommittedValuesInTheControlsForm) {
    EXPECT_TRUE(Control<QCheckBox>(1013)->isChecked());
    EXPECT_EQ(Text(1014), "5551234");
    EXPECT_EQ(Text(1017), "2");
    EXPECT_EQ(Text(1019), "3");
    EXPECT_EQ(Text(1021), "2");
    EXPECT_EQ(Text(1022), "2");
    EXPECT_EQ(Control<QComboBox>(1018)->currentText().toStdString(), "ACK");
    EXPECT_TRUE(Control<QRadioButton>(1076)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(1020)->isHidden());
    EXPECT_EQ(Control<QLabel>(1093)->text().toStdString(),
              "Self-Dial firmware version is unknown.");
}

struct FieldCase {
    int id;
    const char* text;
    const char* message;
};

// Each numeric field checks when it loses the focus; the focus goes back to it.
TEST_F(SelfDialPageTest, NumericFieldsCheckOnFocusLoss) {
    const FieldCase cases[] = {
        {1017, "abc", "Please enter a number."},
        {1017, "0.5", "Please enter a number between 1 and 6553.5."},
        {1023, "6553.6", "Please enter a number between 1 and 6553.5."},
        {1022, "", "Please enter a number."},
        {1022, "100.5", "Please enter a number between 1 and 100."},
        {1019, "", "Please enter an integer."},
        {1019, "256", "Please enter an integer between 1 and 255."},
        {1021, "300", "Please enter an integer between 0 and 255."},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        const SelfDialSettings before = committed;
        fixture.Type(c.id, QString::fromLatin1(c.text));
        fixture.Leave(c.id, 1013);
        EXPECT_EQ(LastFieldMessage(), c.message);
        EXPECT_TRUE(Control(c.id)->hasFocus());
        EXPECT_EQ(committed, before);
        fixture.Type(c.id, QStringLiteral("2"));
        fixture.Leave(c.id, 1013);
    }
    EXPECT_EQ(fixture.dialogs.messages.size(), std::size(cases));
}

TEST_F(SelfDialPageTest, DigitsOnlyFieldsRefuseOtherKeys) {
    fixture.Type(1019, QStringLiteral("1a2."));
    EXPECT_EQ(Text(1019), "12");
}

TEST_F(SelfDialPageTest, TextsLongerThan32AreRefused) {
    // Typing stops at 32 characters in the edit fields; a longer number can come from the Modem
    // Parameters page, and the list's text takes any length.
    fixture.Type(1075, QString(40, QLatin1Char('7')));
    EXPECT_EQ(Text(1075).size(), 32u);
    auto* id = Control<gui::IdMessageEdit>(1016);
    id->setFocus();
    QTest::keyClicks(id, QString(20, QLatin1Char('i')));
    QTest::keyClick(id, Qt::Key_Return);
    QTest::keyClicks(id, QString(20, QLatin1Char('j')));
    EXPECT_EQ(id->ModemText().toStdString(), std::string(20, 'i') + "\r\n" + std::string(10, 'j'));
    EXPECT_EQ(committed.idMessage, std::string(20, 'i') + "\r\n" + std::string(10, 'j'));

    fixture.Type(1014, QStringLiteral("x"));  // any change checks the whole page
    EXPECT_TRUE(fixture.dialogs.messages.empty());
    QTest::keyClicks(Control<QComboBox>(1018)->lineEdit(), QString(30, QLatin1Char('k')));
    EXPECT_EQ(LastFieldMessage(), "Please enter no more than 32 characters.");
    EXPECT_TRUE(Control<QComboBox>(1018)->hasFocus());
    EXPECT_EQ(committed.ackMessage, "ACK" + std::string(29, 'k'));
}

TEST(SelfDialPageLongNumber, ANumberTooLongFromTheModemPageIsRefusedOnLeaving) {
    SettingPageFixture fixture(ModemKind::kTelvar2);
    fixture.ChooseModemType(kTelvar2);
    ASSERT_TRUE(fixture.GoTo(kModemPage));
    fixture.Type(1014, QString(33, QLatin1Char('5')));
    fixture.Frame().Back();
    ASSERT_EQ(fixture.ActiveTemplate(), kSelfDialPage);
    EXPECT_EQ(fixture.OnPage<QLineEdit>(1014)->text().size(), 33);
    fixture.Frame().Back();
    EXPECT_EQ(fixture.ActiveTemplate(), kSelfDialPage);
    ASSERT_FALSE(fixture.dialogs.messages.empty());
    EXPECT_EQ(fixture.dialogs.messages.back().text, "Please enter no more than 32 characters.");
}

struct ConversionCase {
    int id;
    const char* typed;
    int SelfDialSettings::*setting;
    int tenths;
    const char* shown;
};

TEST_F(SelfDialPageTest, DelaysCommitAsRoundedTenths) {
    const ConversionCase cases[] = {
        {1017, "1.7", &SelfDialSettings::sendDelay, 17, "1.7"},
        {1017, "2.3", &SelfDialSettings::sendDelay, 23, "2.3"},
        {1023, "1.04", &SelfDialSettings::resendDelay, 10, "1"},
        {1023, "3.96", &SelfDialSettings::resendDelay, 40, "4"},
        {1022, "1.5", &SelfDialSettings::retryDelay, 900, "1.5"},
        {1022, "1.66667", &SelfDialSettings::retryDelay, 1000, "1.66667"},
        {1022, "2.0009", &SelfDialSettings::retryDelay, 1201, "2.00167"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        fixture.Type(c.id, QString::fromLatin1(c.typed));
        fixture.Leave(c.id, 1013);
        EXPECT_EQ(committed.*c.setting, c.tenths);
        EXPECT_EQ(Text(c.id), c.shown);
    }
    EXPECT_TRUE(fixture.dialogs.messages.empty());
}

TEST_F(SelfDialPageTest, RetryCountDerivesRetryAndOpensTheRetryDelay) {
    fixture.Type(1021, QStringLiteral("0"));
    fixture.Leave(1021, 1013);
    EXPECT_EQ(committed.retry, 0);
    EXPECT_FALSE(Control(1022)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(1020)->isChecked());
    fixture.Type(1021, QStringLiteral("4"));
    fixture.Leave(1021, 1013);
    EXPECT_EQ(committed.retry, 1);
    EXPECT_TRUE(Control(1022)->isEnabled());
}

struct NarrowingCase {
    const char* country;
    const char* retryCount;
    const char* retryDelay;
    const char* message;
};

// The page shown with self-dialling and its retries on, for a country.
void OpenSelfDialingIn(SettingPageFixture& fixture, const char* country) {
    fixture.ChooseModemType(kTelvar2);
    fixture.app.selfdialSetup.committed.enableSelfDial = 1;
    fixture.app.selfdialSetup.committed.phoneNumber1 = "5551234";
    fixture.app.selfdialSetup.ChooseCountry(country);
    ASSERT_TRUE(fixture.GoTo(kSelfDialPage));
    ASSERT_TRUE(fixture.ShowActive());
    ASSERT_TRUE(fixture.OnPage(1021)->isEnabled());
}

// Accepted while editing; refused, with the page kept, when leaving by Next or by Back.
TEST(SelfDialPageCountry, NarrowedLimitsBindWhenLeaving) {
    const NarrowingCase cases[] = {
        {"Canada", "20", "2", "Please enter an integer between 0 and 14."},
        {"United States of America", "15", "2", "Please enter an integer between 0 and 14."},
        {"Australia", "5", "20", "Please enter an integer between 0 and 2."},
        {"Australia", "1", "2", "Please enter a number between 15 and 100."},
    };
    for (const NarrowingCase& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.retryCount + " " + c.retryDelay);
        SettingPageFixture fixture(ModemKind::kTelvar2);
        OpenSelfDialingIn(fixture, c.country);
        fixture.Type(1022, QString::fromLatin1(c.retryDelay));
        fixture.Leave(1022, 1013);
        fixture.Type(1021, QString::fromLatin1(c.retryCount));
        fixture.Leave(1021, 1013);
        EXPECT_TRUE(fixture.dialogs.messages.empty());
        EXPECT_EQ(fixture.app.selfdialSetup.committed.retryCount, std::stoi(c.retryCount));

        fixture.Frame().Next();
        EXPECT_EQ(fixture.ActiveTemplate(), kSelfDialPage);
        fixture.Frame().Back();
        EXPECT_EQ(fixture.ActiveTemplate(), kSelfDialPage);
        EXPECT_EQ(fixture.MessageTexts(), (std::vector<std::string>{c.message, c.message}));
    }
}

TEST(SelfDialPageCountry, NoNarrowingWithoutRetriesOrForAnotherSpelling) {
    for (const auto& [country, count] :
         {std::pair{"Australia", "0"}, std::pair{"united states of america", "200"}}) {
        SettingPageFixture fixture(ModemKind::kTelvar2);
        OpenSelfDialingIn(fixture, country);
        fixture.Type(1021, QString::fromLatin1(count));
        fixture.Leave(1021, 1013);
        EXPECT_EQ(fixture.app.selfdialSetup.committed.retryCount, std::stoi(count));
        fixture.Frame().Next();
        EXPECT_EQ(fixture.ActiveTemplate(), kModemPage) << country;
        EXPECT_TRUE(fixture.dialogs.messages.empty()) << country;
    }
}

TEST_F(SelfDialPageTest, EnablingFollowsTheCommittedValues) {
    auto* second = Control(1075);
    EXPECT_TRUE(second->isEnabled());
    EXPECT_FALSE(Control(1076)->isEnabled());
    fixture.Type(1075, QStringLiteral("777"));
    EXPECT_TRUE(Control(1076)->isEnabled());
    Control<QRadioButton>(1078)->click();
    EXPECT_EQ(committed.dialOrder, DialOrder::kSecondAfterRetries);

    // Emptying the first number empties the second and the dial order.
    fixture.Type(1014, QString());
    EXPECT_EQ(committed.phoneNumber2, "");
    EXPECT_EQ(committed.dialOrder, DialOrder::kFirstNumberOnly);
    EXPECT_FALSE(second->isEnabled());
    EXPECT_FALSE(Control(1077)->isEnabled());
    fixture.Type(1014, QStringLiteral("1"));
    EXPECT_TRUE(second->isEnabled());

    Control<QCheckBox>(1015)->click();
    for (int id : {1016, 1017, 1018, 1019, 1023}) {
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
    }
    Control<QCheckBox>(1013)->click();
    for (int id : {1014, 1015, 1021, 1022, 1132}) {
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
    }
    for (int id : {1013, 1133, 1036, 1092}) {
        EXPECT_TRUE(Control(id)->isEnabled()) << id;
    }
}

TEST_F(SelfDialPageTest, ChoosingTheEmptyAckItemResendsOnce) {
    auto* ack = Control<QComboBox>(1018);
    ack->setCurrentIndex(1);
    emit ack->activated(1);
    EXPECT_EQ(committed.ackMessage, kAnyAcknowledgement);
    EXPECT_EQ(committed.resendCount, 3);
    ack->setCurrentIndex(0);
    emit ack->activated(0);
    EXPECT_EQ(committed.ackMessage, "");
    EXPECT_EQ(committed.resendCount, 1);
    EXPECT_EQ(Text(1019), "1");
    EXPECT_FALSE(Control(1019)->isEnabled());
    EXPECT_FALSE(Control(1023)->isEnabled());
    EXPECT_TRUE(fixture.dialogs.messages.empty());
}

struct NoteCase {
    int version;
    std::vector<std::string> notes;  // after checking 1132, then 1133
};

TEST(SelfDialPageFirmware, NotesForOlderFirmware) {
    const std::string continuous =
        "Note: Continuous Connect mode requires firmware version 1.05 or greater.";
    const std::string blockUnknown =
        "Note: 'Block Com Port Until Connected' requires firmware version 1.06 or greater.\n"
        "Select the 'Read Back Self-Dial Parameters' button to read your modem's firmware "
        "version.\nPlease contact TORVEX if a firmware upgrade is needed.";
    const std::string blockOld =
        "Note: 'Block Com Port Until Connected' requires firmware version 1.06 or greater.\n"
        "Please contact TORVEX if a firmware upgrade is needed.";
    const NoteCase cases[] = {
        {0, {continuous, blockUnknown}},
        {0x0105, {blockOld}},
        {0x0106, {}},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.version);
        SettingPageFixture fixture(ModemKind::kTelvar2);
        fixture.ChooseModemType(kTelvar2);
        fixture.app.selfdialSetup.committed.enableSelfDial = 1;
        fixture.app.selfdialSetup.firmwareVersion = c.version;
        ASSERT_TRUE(fixture.GoTo(kSelfDialPage));
        auto* continuousBox = fixture.OnPage<QCheckBox>(1132);
        auto* block = fixture.OnPage<QCheckBox>(1133);
        continuousBox->click();
        block->click();
        EXPECT_EQ(fixture.MessageTexts(), c.notes);
        // Information only: both stay on.
        EXPECT_EQ(fixture.app.selfdialSetup.committed.continuousConnection, 1);
        EXPECT_EQ(fixture.app.selfdialSetup.committed.blockUntilConnection, 1);
        continuousBox->click();
        block->click();
        EXPECT_EQ(fixture.MessageTexts(), c.notes);  // unchecking shows none
    }
}

TEST_F(SelfDialPageTest, NextWantsAFirstNumberWhenSelfDialling) {
    fixture.Type(1014, QString());
    fixture.Frame().Next();
    EXPECT_EQ(fixture.ActiveTemplate(), kSelfDialPage);
    ASSERT_EQ(fixture.dialogs.messages.size(), 1u);
    EXPECT_EQ(fixture.dialogs.messages[0].text, kMissingPhoneNumberMessage);
    // Back only checks the fields.
    fixture.Frame().Back();
    EXPECT_EQ(fixture.ActiveTemplate(), kComPage);
}

TEST_F(SelfDialPageTest, FlagsAfterChangeAndRestore) {
    page.saved = true;
    page.written = true;
    Control<QCheckBox>(1015)->click();
    EXPECT_FALSE(page.saved);
    EXPECT_FALSE(page.written);

    committed.country = "Japan";
    page.firmwareVersion = 0x0105;
    page.saved = true;
    fixture.OnPage<QPushButton>(1036)->click();
    EXPECT_EQ(committed.country, "United States of America");
    EXPECT_EQ(committed.enableSelfDial, 0);
    EXPECT_FALSE(page.saved);
    EXPECT_FALSE(page.written);
    EXPECT_FALSE(Control<QCheckBox>(1013)->isChecked());
    EXPECT_EQ(Control<QLabel>(1093)->text().toStdString(),
              "Self-Dial firmware v1.05 is installed.");
    EXPECT_EQ(fixture.MessageTexts(),
              std::vector<std::string>{std::string(kFactoryDefaultsLoadedMessage)});
    EXPECT_EQ(fixture.dialogs.messages[0].icon, MessageIcon::kNone);
}

TEST(SelfDialPageActivation, RefusedUnlessTelvar2) {
    for (int type : {kTelvar1, kTelvar3}) {
        SettingPageFixture fixture;
        fixture.ChooseModemType(type);
        fixture.app.selfdialSetup.committed.resendCount = 0;
        fixture.Frame().Next();
        fixture.Frame().Next();
        EXPECT_NE(fixture.ActiveTemplate(), kSelfDialPage);
        // The refusing page changed nothing.
        EXPECT_EQ(fixture.app.selfdialSetup.committed.resendCount, 0);
    }
}

// A TELVAR-2 that another configuration was written into; the page reads it back.
TEST(SelfDialPageReadBack, ShowsTheValuesRead) {
    SettingPageFixture fixture(ModemKind::kTelvar2);
    CModemWizardApp writer;
    writer.readConfig.modemType = kTelvar2;
    SelfDialSettings& written = writer.selfdialSetup.committed;
    written.enableSelfDial = 1;
    written.phoneNumber1 = "5550101";
    written.transmitId = 1;
    written.idMessage = "PUMP 7";
    written.ackMessage = "OK";
    written.sendDelay = 35;
    written.resendDelay = 45;
    written.resendCount = 4;
    written.retryCount = 6;
    written.retryDelay = 3000;
    bool wrote = false;
    fixture.runner.Run([&](const ModemSeams& seams) { return WriteFrom(writer, seams); },
                       [&](bool ok) { wrote = ok; });
    ASSERT_TRUE(wrote);
    fixture.dialogs.messages.clear();

    fixture.ChooseModemType(kTelvar2);
    ASSERT_TRUE(fixture.GoTo(kSelfDialPage));
    fixture.OnPage<QPushButton>(1092)->click();
    EXPECT_EQ(fixture.runner.Runs(), 2);
    ASSERT_EQ(fixture.MessageTexts(),
              std::vector<std::string>{
                  "Self-Dialing Modem Readback Successful.\nMicrocontroller version: V1.06"});
    EXPECT_TRUE(fixture.OnPage<QCheckBox>(1013)->isChecked());
    EXPECT_EQ(fixture.OnPage<QLineEdit>(1014)->text().toStdString(), "5550101");
    EXPECT_EQ(fixture.OnPage<gui::IdMessageEdit>(1016)->ModemText().toStdString(), "PUMP 7");
    EXPECT_EQ(fixture.OnPage<QComboBox>(1018)->currentText().toStdString(), "OK");
    EXPECT_EQ(fixture.OnPage<QLineEdit>(1017)->text().toStdString(), "3.5");
    EXPECT_EQ(fixture.OnPage<QLineEdit>(1023)->text().toStdString(), "4.5");
    EXPECT_EQ(fixture.OnPage<QLineEdit>(1019)->text().toStdString(), "4");
    EXPECT_EQ(fixture.OnPage<QLineEdit>(1021)->text().toStdString(), "6");
    EXPECT_EQ(fixture.OnPage<QLineEdit>(1022)->text().toStdString(), "5");
    EXPECT_EQ(fixture.OnPage<QLabel>(1093)->text().toStdString(),
              "Self-Dial firmware v1.06 is installed.");
}

}  // namespace
}  // namespace telvar::testing
