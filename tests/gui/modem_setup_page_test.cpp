#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "setting_page_fixture.h"

namespace telvar::testing {
namespace {

constexpr int kModemPage = 107;

struct ForcedCase {
    const char* name;
    int modemType;
    int rs485Mode;
    bool dtrForced;   // 1048 checked and disabled; flow control "None" and disabled
    bool echoForced;  // 1058 checked and disabled
};

const ForcedCase kForcedCases[] = {
    {"Telvar1", kTelvar1, 1, false, false},        {"Telvar2", kTelvar2, 1, false, false},
    {"Telvar3Rs422", kTelvar3, 0, true, false},    {"Telvar3TwoWire", kTelvar3, 1, true, true},
    {"Telvar3FourWire", kTelvar3, 2, true, false}, {"Telvar3PortOff", kTelvar3, 3, false, false},
};

class ModemForcedRules : public ::testing::TestWithParam<ForcedCase> {};

// Committed before the page shows: DTR and echo off, carrier ignored, software flow control.
TEST_P(ModemForcedRules, ShowAndCommitTheForcedValues) {
    const ForcedCase& c = GetParam();
    SettingPageFixture fixture;
    fixture.ChooseModemType(c.modemType);
    fixture.app.rs485Setup.committed.mode = static_cast<Rs485Mode>(c.rs485Mode);
    ModemSettings& m = fixture.app.modemSetup.committed;
    m.ignoreDtr = 0;
    m.ignoreCarrier = 1;
    m.disableEcho = 0;
    m.flowControl = FlowControl::kSoftware;
    ASSERT_TRUE(fixture.GoTo(kModemPage));

    auto* dtr = fixture.OnPage<QCheckBox>(1048);
    auto* flow = fixture.OnPage<QComboBox>(1012);
    auto* echo = fixture.OnPage<QCheckBox>(1058);
    auto* carrier = fixture.OnPage<QCheckBox>(1067);
    EXPECT_EQ(dtr->isChecked(), c.dtrForced);
    EXPECT_EQ(dtr->isEnabled(), !c.dtrForced);
    EXPECT_EQ(flow->currentText().toStdString(), c.dtrForced ? "None" : "Software (Xon/Xoff)");
    EXPECT_EQ(flow->isEnabled(), !c.dtrForced);
    EXPECT_EQ(echo->isChecked(), c.echoForced);
    EXPECT_EQ(echo->isEnabled(), !c.echoForced);
    const bool telvar1 = c.modemType == kTelvar1;
    EXPECT_EQ(carrier->isChecked(), telvar1);
    EXPECT_EQ(carrier->isEnabled(), telvar1);
    // Showing the page committed them.
    EXPECT_EQ(m.ignoreDtr, c.dtrForced ? 1 : 0);
    EXPECT_EQ(m.flowControl, static_cast<FlowControl>(c.dtrForced ? 0 : 2));
    EXPECT_EQ(m.disableEcho, c.echoForced ? 1 : 0);
    EXPECT_EQ(m.ignoreCarrier, telvar1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Types, ModemForcedRules, ::testing::ValuesIn(kForcedCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ModemPageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fixture.GoTo(kModemPage)); }

    template <class Widget = QWidget>
    Widget* Control(int id) {
        return fixture.OnPage<Widget>(id);
    }

    SettingPageFixture fixture;
    ModemSettings& committed = fixture.app.modemSetup.committed;
};

TEST_F(ModemPageTest, EnablingFollowsTheControls) {
    auto* correction = Control<QCheckBox>(1057);
    auto* compression = Control<QCheckBox>(1059);
    correction->click();
    EXPECT_TRUE(compression->isChecked());
    EXPECT_FALSE(compression->isEnabled());
    EXPECT_EQ(committed.disableCompression, 1);
    correction->click();
    EXPECT_TRUE(compression->isChecked());
    EXPECT_TRUE(compression->isEnabled());

    auto* powerTime = Control<QComboBox>(1135);
    EXPECT_FALSE(powerTime->isEnabled());
    Control<QCheckBox>(1134)->click();
    EXPECT_TRUE(powerTime->isEnabled());
    EXPECT_EQ(committed.powerSave, 1);

    auto* rings = Control<QComboBox>(1056);
    EXPECT_TRUE(rings->isEnabled());
    Control<QCheckBox>(1049)->click();
    EXPECT_FALSE(rings->isEnabled());
    EXPECT_EQ(committed.autoAnswer, 0);

    auto* maxSpeed = Control<QComboBox>(1064);
    auto* speed = Control<QComboBox>(1066);
    EXPECT_TRUE(maxSpeed->isEnabled());
    EXPECT_FALSE(speed->isEnabled());
    Control<QRadioButton>(1069)->click();
    EXPECT_FALSE(maxSpeed->isEnabled());
    EXPECT_TRUE(speed->isEnabled());
    EXPECT_EQ(committed.detectSpeed, DetectSpeed::kFixed);
}

TEST_F(ModemPageTest, ListsCommitTheirItems) {
    auto* rings = Control<QComboBox>(1056);
    EXPECT_EQ(rings->count(), 255);
    rings->setCurrentIndex(rings->findText(QStringLiteral("10")));
    EXPECT_EQ(committed.answerRings, 10);

    auto* powerTime = Control<QComboBox>(1135);
    EXPECT_EQ(powerTime->itemText(0).toStdString(), "5");
    EXPECT_EQ(powerTime->itemText(50).toStdString(), "255");
    powerTime->setCurrentIndex(50);
    EXPECT_EQ(committed.powerSaveTime, 50);

    Control<QComboBox>(1066)->setCurrentIndex(
        Control<QComboBox>(1066)->findText(QStringLiteral("28800")));
    EXPECT_EQ(committed.speed, 28800);
    Control<QComboBox>(1012)->setCurrentIndex(2);
    EXPECT_EQ(committed.flowControl, FlowControl::kSoftware);
}

TEST(ModemPageSpeeds, ListsPerTypeAndTheFallbackTo9600) {
    SettingPageFixture fixture;
    fixture.app.modemSetup.committed.maxSpeed = 300;
    fixture.app.modemSetup.committed.answerRings = 3;
    ASSERT_TRUE(fixture.GoTo(kModemPage));
    auto* maxSpeed = fixture.OnPage<QComboBox>(1064);
    EXPECT_EQ(maxSpeed->count(), 9);
    EXPECT_EQ(maxSpeed->currentText().toStdString(), "300");
    EXPECT_EQ(fixture.OnPage<QComboBox>(1056)->currentText().toStdString(), "3");

    fixture.Frame().Back();
    fixture.ChooseModemType(kTelvar2);
    fixture.app.modemSetup.committed.speed = 38400;  // as a file may hold it
    ASSERT_TRUE(fixture.GoTo(kModemPage));
    EXPECT_EQ(maxSpeed->count(), 7);
    EXPECT_EQ(maxSpeed->itemText(0).toStdString(), "2400");
    EXPECT_EQ(maxSpeed->currentText().toStdString(), "9600");
    EXPECT_EQ(fixture.OnPage<QComboBox>(1066)->currentText().toStdString(), "9600");
    EXPECT_EQ(fixture.app.modemSetup.committed.maxSpeed, 9600);
    EXPECT_EQ(fixture.app.modemSetup.committed.speed, 9600);
}

TEST(ModemPageFlags, ShowingThePageClearsItsFlagsOnly) {
    SettingPageFixture fixture;
    ASSERT_TRUE(fixture.GoTo(kModemPage));
    EXPECT_FALSE(fixture.app.modemSetup.saved);
    EXPECT_FALSE(fixture.app.modemSetup.written);
    EXPECT_TRUE(fixture.app.selfdialSetup.saved);
    EXPECT_TRUE(fixture.app.comSetup.written);
}

TEST_F(ModemPageTest, PhoneNumberCommitsAtEveryKeystrokeInUpperCase) {
    fixture.ShowActive();
    fixture.app.modemSetup.saved = true;
    auto* phone = Control<QLineEdit>(1014);
    phone->setFocus();
    std::vector<std::string> seen;
    for (char key : std::string("9w,a")) {
        QTest::keyClick(phone, key);
        seen.push_back(fixture.app.selfdialSetup.committed.phoneNumber1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"9", "9W", "9W,", "9W,A"}));
    EXPECT_EQ(phone->text().toStdString(), "9W,A");
    EXPECT_FALSE(fixture.app.modemSetup.saved);
    EXPECT_TRUE(fixture.app.selfdialSetup.saved);
    EXPECT_TRUE(fixture.app.selfdialSetup.written);

    // No limit on this page.
    QTest::keyClicks(phone, QString(40, QLatin1Char('1')));
    EXPECT_EQ(fixture.app.selfdialSetup.committed.phoneNumber1.size(), 44u);

    fixture.Type(1068, QStringLiteral("ATX4"));
    EXPECT_EQ(committed.userString, "ATX4");
}

TEST(ModemPageRestore, RestoresFactoryValuesEmptiesPhoneNumber1AndReports) {
    SettingPageFixture fixture;
    fixture.ChooseModemType(kTelvar3);
    fixture.app.rs485Setup.committed.mode = Rs485Mode::kTwoWireRs485;
    fixture.app.selfdialSetup.committed.phoneNumber1 = "555";
    ASSERT_TRUE(fixture.GoTo(kModemPage));
    ModemSettings& committed = fixture.app.modemSetup.committed;
    committed.userString = "ATM0";
    fixture.app.modemSetup.saved = true;
    fixture.OnPage<QPushButton>(1036)->click();

    EXPECT_EQ(committed, fixture.app.modemSetup.factory);
    EXPECT_EQ(fixture.app.selfdialSetup.committed.phoneNumber1, "");
    EXPECT_EQ(fixture.OnPage<QLineEdit>(1014)->text().toStdString(), "");
    EXPECT_FALSE(fixture.app.modemSetup.saved);
    EXPECT_FALSE(fixture.app.selfdialSetup.saved);
    EXPECT_FALSE(fixture.app.selfdialSetup.written);
    // The forced values show at once but are committed only at the next change.
    EXPECT_EQ(fixture.OnPage<QComboBox>(1012)->currentText().toStdString(), "None");
    EXPECT_EQ(committed.flowControl, FlowControl::kHardware);
    EXPECT_EQ(fixture.MessageTexts(),
              std::vector<std::string>{std::string(kFactoryDefaultsLoadedMessage)});
    fixture.OnPage<QCheckBox>(1134)->click();
    EXPECT_EQ(committed.flowControl, FlowControl::kNone);
}

}  // namespace
}  // namespace telvar::testing
