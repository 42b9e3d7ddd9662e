#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "gui/widgets/dip_switch_picture.h"
#include "setting_page_fixture.h"

namespace telvar::testing {
namespace {

constexpr int kSelfDialPage = 108;
constexpr int kRs485Page = 166;
constexpr int kModemPage = 107;
constexpr int kComPage = 106;

// What screen readers, switch access and voice control do with a check box or a radio button:
// Qt toggles it without a click.
void ToggleAccessibly(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

// A push button's press action clicks it once its pressed look has been seen.
void PressAccessibly(QWidget* button, const std::function<bool()>& done) {
    ASSERT_NE(button, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor(done, 2000));
}

// The simulated modems follow the order of the Modem Type list.
ModemKind SimulatedKind(int modemType) {
    return static_cast<ModemKind>(modemType);
}

bool Enabled(SettingPageFixture& fixture, int id) {
    QWidget* control = fixture.OnPage(id);
    return control != nullptr && control->isEnabled();
}

bool PictureShown(SettingPageFixture& fixture, int id) {
    auto* picture = fixture.OnPage<gui::DipSwitchPicture>(id);
    return picture != nullptr && picture->isVisibleTo(fixture.Frame().ActivePage());
}

struct ToggleCase {
    const char* name;
    int modemType;
    int page;
    int control;
    void (*prepare)(CModemWizardApp&);
    // The model, the enabling and the picture after the toggle.
    void (*expect)(SettingPageFixture&);
};

const ToggleCase kToggleCases[] = {
    {"Rs485TwoWireMode", kTelvar3, kRs485Page, 1096, [](CModemWizardApp&) {},
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.rs485Setup.committed.mode, Rs485Mode::kTwoWireRs485);
         EXPECT_TRUE(Enabled(f, 1099));
         EXPECT_TRUE(Enabled(f, 1100));
         EXPECT_TRUE(PictureShown(f, 1126));
         EXPECT_FALSE(PictureShown(f, 1121));
         EXPECT_FALSE(f.app.rs485Setup.saved);
     }},
    {"Rs485EndStation", kTelvar3, kRs485Page, 1099,
     [](CModemWizardApp& app) { app.rs485Setup.committed.mode = Rs485Mode::kTwoWireRs485; },
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.rs485Setup.committed,
                   (Rs485Settings{Rs485Mode::kTwoWireRs485, true, false}));
         EXPECT_TRUE(PictureShown(f, 1127));
     }},
    {"Rs485MasterStation", kTelvar3, kRs485Page, 1100,
     [](CModemWizardApp& app) { app.rs485Setup.committed.mode = Rs485Mode::kFourWireRs485; },
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.rs485Setup.committed,
                   (Rs485Settings{Rs485Mode::kFourWireRs485, false, true}));
         EXPECT_TRUE(PictureShown(f, 1128));
     }},
    {"ModemDisableCorrection", kTelvar1, kModemPage, 1057, [](CModemWizardApp&) {},
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.modemSetup.committed.disableCorrection, 1);
         EXPECT_EQ(f.app.modemSetup.committed.disableCompression, 1);
         EXPECT_TRUE(f.OnPage<QCheckBox>(1059)->isChecked());
         EXPECT_FALSE(Enabled(f, 1059));
     }},
    {"ModemFixedSpeed", kTelvar1, kModemPage, 1069, [](CModemWizardApp&) {},
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.modemSetup.committed.detectSpeed, DetectSpeed::kFixed);
         EXPECT_TRUE(Enabled(f, 1066));
         EXPECT_FALSE(Enabled(f, 1064));
     }},
    {"ModemAutoDetectSpeed", kTelvar1, kModemPage, 1070,
     [](CModemWizardApp& app) { app.modemSetup.committed.detectSpeed = DetectSpeed::kFixed; },
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.modemSetup.committed.detectSpeed, DetectSpeed::kAuto);
         EXPECT_TRUE(Enabled(f, 1064));
         EXPECT_FALSE(Enabled(f, 1066));
     }},
    {"ModemAutoAnswerOff", kTelvar1, kModemPage, 1049, [](CModemWizardApp&) {},
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.modemSetup.committed.autoAnswer, 0);
         EXPECT_FALSE(Enabled(f, 1056));
     }},
    {"ModemPowerSave", kTelvar1, kModemPage, 1134, [](CModemWizardApp&) {},
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.modemSetup.committed.powerSave, 1);
         EXPECT_TRUE(Enabled(f, 1135));
     }},
    {"ModemIgnoreCarrier", kTelvar1, kModemPage, 1067, [](CModemWizardApp&) {},
     [](SettingPageFixture& f) { EXPECT_EQ(f.app.modemSetup.committed.ignoreCarrier, 1); }},
    {"ModemIgnoreDtrOff", kTelvar1, kModemPage, 1048, [](CModemWizardApp&) {},
     [](SettingPageFixture& f) { EXPECT_EQ(f.app.modemSetup.committed.ignoreDtr, 0); }},
    {"ModemDisableEcho", kTelvar1, kModemPage, 1058, [](CModemWizardApp&) {},
     [](SettingPageFixture& f) { EXPECT_EQ(f.app.modemSetup.committed.disableEcho, 1); }},
    {"SelfDialEnable", kTelvar2, kSelfDialPage, 1013, [](CModemWizardApp&) {},
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.selfdialSetup.committed.enableSelfDial, 1);
         EXPECT_TRUE(Enabled(f, 1014));
         EXPECT_TRUE(Enabled(f, 1015));
         EXPECT_FALSE(f.app.selfdialSetup.saved);
     }},
    {"SelfDialTransmitId", kTelvar2, kSelfDialPage, 1015,
     [](CModemWizardApp& app) { app.selfdialSetup.committed.enableSelfDial = 1; },
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.selfdialSetup.committed.transmitId, 1);
         EXPECT_TRUE(Enabled(f, 1016));
         EXPECT_TRUE(Enabled(f, 1018));
     }},
    {"SelfDialDialOrder", kTelvar2, kSelfDialPage, 1078,
     [](CModemWizardApp& app) {
         app.selfdialSetup.committed.enableSelfDial = 1;
         app.selfdialSetup.committed.phoneNumber1 = "5551234";
         app.selfdialSetup.committed.phoneNumber2 = "5554321";
     },
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.selfdialSetup.committed.dialOrder, DialOrder::kSecondAfterRetries);
     }},
    {"SelfDialContinuousConnection", kTelvar2, kSelfDialPage, 1132,
     [](CModemWizardApp& app) { app.selfdialSetup.committed.enableSelfDial = 1; },
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.selfdialSetup.committed.continuousConnection, 1);
         EXPECT_EQ(f.MessageTexts(),
                   std::vector<std::string>{
                       "Note: Continuous Connect mode requires firmware version 1.05 or greater."});
     }},
    {"SelfDialBlockComPort", kTelvar2, kSelfDialPage, 1133,
     [](CModemWizardApp& app) { app.selfdialSetup.firmwareVersion = 0x0106; },
     [](SettingPageFixture& f) {
         EXPECT_EQ(f.app.selfdialSetup.committed.blockUntilConnection, 1);
         EXPECT_TRUE(f.dialogs.messages.empty());
     }},
};

void PrintTo(const ToggleCase& c, std::ostream* out) {
    *out << c.name;
}

class AccessibleToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(AccessibleToggle, CommitsAsAClickDoes) {
    const ToggleCase& c = GetParam();
    SettingPageFixture fixture(SimulatedKind(c.modemType));
    fixture.ChooseModemType(c.modemType);
    c.prepare(fixture.app);
    ASSERT_TRUE(fixture.GoTo(c.page));
    fixture.app.ForEachSettingPage([](SettingPage& page) { page.saved = page.written = true; });
    ToggleAccessibly(fixture.OnPage(c.control));
    c.expect(fixture);
}

INSTANTIATE_TEST_SUITE_P(Pages, AccessibleToggle, ::testing::ValuesIn(kToggleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each check box, toggled on and off again, commits its state both times.
TEST(AccessibleToggleBack, EveryModemBoxFollowsItsState) {
    const std::pair<int, bool ModemSettings::*> boxes[] = {
        {1048, &ModemSettings::ignoreDtr},         {1049, &ModemSettings::autoAnswer},
        {1067, &ModemSettings::ignoreCarrier},     {1058, &ModemSettings::disableEcho},
        {1057, &ModemSettings::disableCorrection}, {1134, &ModemSettings::powerSave},
    };
    SettingPageFixture fixture;
    ASSERT_TRUE(fixture.GoTo(kModemPage));
    for (const auto& [id, setting] : boxes) {
        SCOPED_TRACE(id);
        auto* box = fixture.OnPage<QCheckBox>(id);
        for (int round = 0; round < 2; ++round) {
            ToggleAccessibly(box);
            EXPECT_EQ(fixture.app.modemSetup.committed.*setting, box->isChecked() ? 1 : 0);
        }
    }
}

struct TextCase {
    const char* name;
    int page;
    int control;
    std::string (*committed)(const CModemWizardApp&);
    const char* expected;
};

// Voice control and on-screen keyboards write into fields through the editable text interface:
// the field's rules apply and the page commits as for typing.
const TextCase kTextCases[] = {
    {"ModemPhoneNumber", kModemPage, 1014,
     [](const CModemWizardApp& app) { return app.selfdialSetup.committed.phoneNumber1; },
     "9W55551234"},
    {"UserString", kModemPage, 1068,
     [](const CModemWizardApp& app) { return app.modemSetup.committed.userString; }, "9w5"},
    {"SelfDialSecondNumber", kSelfDialPage, 1075,
     [](const CModemWizardApp& app) { return app.selfdialSetup.committed.phoneNumber2; }, "9W5"},
    {"IdMessage", kSelfDialPage, 1016,
     [](const CModemWizardApp& app) { return app.selfdialSetup.committed.idMessage; }, "9w5"},
    {"AckMessage", kSelfDialPage, 1018,
     [](const CModemWizardApp& app) { return app.selfdialSetup.committed.ackMessage; }, "9w5ACK"},
};

// The line of an editable list is where text is written.
QWidget* TextField(QWidget* control) {
    auto* list = qobject_cast<QComboBox*>(control);
    return list != nullptr ? list->lineEdit() : control;
}

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class AccessibleText : public ::testing::TestWithParam<TextCase> {};

TEST_P(AccessibleText, CommitsAsTypingDoes) {
    const TextCase& c = GetParam();
    SettingPageFixture fixture(ModemKind::kTelvar2);
    fixture.OpenEverySelfDialField();
    ASSERT_TRUE(fixture.GoTo(c.page));
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(TextField(fixture.OnPage(c.control)));
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    QAccessibleEditableTextInterface* text = accessible->editableTextInterface();
    text->insertText(0, QStringLiteral("95"));
    text->insertText(1, QStringLiteral("w"));
    EXPECT_EQ(c.committed(fixture.app), c.expected);
    // What the file cannot hold is refused whole, as a paste is.
    text->insertText(0, QStringLiteral("\u20AC8"));
    EXPECT_EQ(c.committed(fixture.app), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, AccessibleText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RestoreCase {
    const char* name;
    int modemType;
    int page;
};

void PrintTo(const RestoreCase& c, std::ostream* out) {
    *out << c.name;
}

// The restore message comes once from the model, whatever presses the button; showing the
// factory values on the page's boxes commits nothing more and shows no note.
class AccessibleRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(AccessibleRestore, ShowsTheReminderOnce) {
    const RestoreCase& c = GetParam();
    SettingPageFixture fixture(SimulatedKind(c.modemType));
    fixture.ChooseModemType(c.modemType);
    fixture.app.selfdialSetup.committed.enableSelfDial = 1;
    fixture.app.selfdialSetup.committed.continuousConnection = 1;
    fixture.app.selfdialSetup.committed.blockUntilConnection = 1;
    fixture.app.rs485Setup.committed = {Rs485Mode::kTwoWireRs485, true, true};
    ASSERT_TRUE(fixture.GoTo(c.page));
    PressAccessibly(fixture.OnPage(1036), [&] { return !fixture.dialogs.messages.empty(); });
    EXPECT_EQ(fixture.MessageTexts(),
              std::vector<std::string>{std::string(kFactoryDefaultsLoadedMessage)});
}

INSTANTIATE_TEST_SUITE_P(Pages, AccessibleRestore,
                         ::testing::Values(RestoreCase{"Com", kTelvar1, kComPage},
                                           RestoreCase{"SelfDial", kTelvar2, kSelfDialPage},
                                           RestoreCase{"Rs485", kTelvar3, kRs485Page},
                                           RestoreCase{"Modem", kTelvar3, kModemPage}),
                         [](const auto& info) { return std::string(info.param.name); });

// Showing the committed values checks the page's boxes without anyone toggling them: no commit,
// no note, the flags as they were.
TEST(ProgrammaticUpdates, ShowingCheckedBoxesCommitsNothing) {
    SettingPageFixture fixture(ModemKind::kTelvar2);
    SelfDialSettings& s = fixture.OpenEverySelfDialField();
    s.phoneNumber2 = "5554321";
    s.dialOrder = DialOrder::kAlternate;
    s.continuousConnection = 1;
    s.blockUntilConnection = 1;
    ASSERT_TRUE(fixture.GoTo(kSelfDialPage));
    EXPECT_TRUE(fixture.OnPage<QCheckBox>(1132)->isChecked());
    EXPECT_TRUE(fixture.dialogs.messages.empty());
    EXPECT_TRUE(fixture.app.selfdialSetup.saved);
    EXPECT_TRUE(fixture.app.selfdialSetup.written);
}

}  // namespace
}  // namespace telvar::testing
