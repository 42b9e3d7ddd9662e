#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <vector>

#include "wizard_fixture.h"

namespace telvar::testing {
namespace {

constexpr int kDevice = 1007, kBaud = 1008, kParity = 1009, kDataBits = 1010, kStopBits = 1011,
              kFlow = 1012;
constexpr int kComTemplate = 106;

using Texts = std::vector<std::string>;

// The wizard on the COM page for the modem type.
class ComPage {
public:
    explicit ComPage(int modemType, ModemKind modem = ModemKind::kTelvar1) : fixture(modem) {
        fixture.ChooseModemType(modemType);
    }
    void Enter() {
        fixture.Frame().Next();
        EXPECT_EQ(fixture.ActiveTemplate(), kComTemplate);
    }
    QComboBox* List(int id) { return fixture.Control<QComboBox>(id); }
    Texts Items(int id) {
        Texts items;
        for (int index = 0; index < List(id)->count(); ++index) {
            items.push_back(List(id)->itemText(index).toStdString());
        }
        return items;
    }
    // As a user picks an entry: the list emits its selection change.
    void Choose(int id, const QString& text) {
        const int index = List(id)->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        List(id)->setCurrentIndex(index);
    }

    WizardFixture fixture;
    CComSetup& model = fixture.app.comSetup;
};

struct BaudListCase {
    const char* name;
    int modemType;
    Texts rates;
};

const BaudListCase kBaudListCases[] = {
    {"Telvar1",
     0,
     {"300", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200"}},
    {"Telvar2", 1, {"2400", "4800", "9600", "14400", "19200", "38400", "57600"}},
    {"Telvar3", 2, {"2400", "4800", "9600", "14400", "19200", "38400", "57600"}},
};

class ComBaudListTest : public ::testing::TestWithParam<BaudListCase> {};

TEST_P(ComBaudListTest, OffersTheModemTypesRatesAfterEveryActivation) {
    const BaudListCase& c = GetParam();
    // Entered first as another type, so that the list must be rebuilt for this one.
    ComPage page(c.modemType == 0 ? 1 : 0);
    page.Enter();
    page.fixture.Frame().Back();
    page.fixture.ChooseModemType(c.modemType);
    page.Enter();
    EXPECT_EQ(page.Items(kBaud), c.rates);
    EXPECT_EQ(page.List(kBaud)->currentText(), QStringLiteral("9600"));
}

INSTANTIATE_TEST_SUITE_P(ModemTypes, ComBaudListTest, ::testing::ValuesIn(kBaudListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComSetupPageTest, ShowsTheCommittedValuesInTheLists) {
    ComPage page(kTelvar1);
    page.model.committed = {
        4, 19200, Parity::kEven, DataBits::kSeven, StopBits::kTwo, FlowControl::kSoftware};
    page.Enter();
    EXPECT_EQ(page.List(kDevice)->currentText(), QStringLiteral("COM5  no device"));
    EXPECT_EQ(page.List(kBaud)->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(page.List(kParity)->currentText(), QStringLiteral("Even"));
    EXPECT_EQ(page.List(kDataBits)->currentText(), QStringLiteral("7"));
    EXPECT_EQ(page.List(kStopBits)->currentText(), QStringLiteral("2"));
    EXPECT_EQ(page.List(kFlow)->currentText(), QStringLiteral("Software (Xon/Xoff)"));
    EXPECT_EQ(page.Items(kDevice).size(), 9);
    EXPECT_EQ(page.Items(kFlow), (Texts{"None", "Hardware (RTS/CTS)", "Software (Xon/Xoff)"}));
    EXPECT_EQ(page.Items(kParity), (Texts{"Even", "Odd", "None", "Mark", "Space"}));
    // Showing alone changes nothing.
    EXPECT_TRUE(page.model.saved);
    EXPECT_TRUE(page.model.written);
}

TEST(ComSetupPageTest, ARateTheListLacksShowsAs9600UntilAChangeCommitsIt) {
    ComPage page(kTelvar2);
    page.model.committed.baudRate = 300;
    page.Enter();
    EXPECT_EQ(page.List(kBaud)->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(page.model.committed.baudRate, 300);
    EXPECT_TRUE(page.model.saved);

    page.Choose(kParity, QStringLiteral("Odd"));
    EXPECT_EQ(page.model.committed.baudRate, 9600);
    EXPECT_EQ(page.model.committed.parity, Parity::kOdd);
}

struct ChangeCase {
    const char* name;
    int list;
    const char* choice;
};

const ChangeCase kChangeCases[] = {
    {"Device", kDevice, "COM9  no device"},
    {"Baud", kBaud, "57600"},
    {"Parity", kParity, "Mark"},
    {"DataBits", kDataBits, "8"},
    {"StopBits", kStopBits, "1"},
    {"Flow", kFlow, "None"},
};

class ComChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// The page shows COM3, 14400, Space, 7, 2, Software; one list changes; all six go into the
// committed values, whatever the model held before.
TEST_P(ComChangeTest, AChangeInOneListCommitsAllSixAndClearsTheFlags) {
    const ChangeCase& c = GetParam();
    ComPage page(kTelvar1);
    page.model.committed = {
        2, 14400, Parity::kSpace, DataBits::kSeven, StopBits::kTwo, FlowControl::kSoftware};
    page.Enter();
    page.model.committed = {};  // whatever the model holds, the lists win
    page.Choose(c.list, QString::fromLatin1(c.choice));

    ComSettings expected{
        2, 14400, Parity::kSpace, DataBits::kSeven, StopBits::kTwo, FlowControl::kSoftware};
    switch (c.list) {
        case kDevice:
            expected.device = 8;
            break;
        case kBaud:
            expected.baudRate = 57600;
            break;
        case kParity:
            expected.parity = Parity::kMark;
            break;
        case kDataBits:
            expected.dataBits = DataBits::kEight;
            break;
        case kStopBits:
            expected.stopBits = StopBits::kOne;
            break;
        case kFlow:
            expected.flowControl = FlowControl::kNone;
            break;
    }
    EXPECT_EQ(page.model.committed, expected);
    EXPECT_FALSE(page.model.saved);
    EXPECT_FALSE(page.model.written);
}

INSTANTIATE_TEST_SUITE_P(Lists, ComChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComSetupPageTest, RestoreCommitsTheFactoryValuesAndSaysSo) {
    ComPage page(kTelvar1);
    page.model.committed = {
        5, 300, Parity::kEven, DataBits::kSeven, StopBits::kTwo, FlowControl::kNone};
    page.Enter();
    // The restore button's number recurs on other pages.
    page.fixture.Frame().ActivePage()->findChild<QPushButton*>(QStringLiteral("1036"))->click();
    EXPECT_EQ(page.model.committed, (ComSettings{0, 9600, Parity::kNone, DataBits::kEight,
                                                 StopBits::kOne, FlowControl::kHardware}));
    EXPECT_FALSE(page.model.saved);
    EXPECT_FALSE(page.model.written);
    EXPECT_EQ(page.List(kDevice)->currentText(), QStringLiteral("COM1  no device"));
    EXPECT_EQ(page.List(kBaud)->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(page.List(kFlow)->currentText(), QStringLiteral("Hardware (RTS/CTS)"));
    ASSERT_EQ(page.fixture.dialogs.messages.size(), 1U);
    EXPECT_EQ(page.fixture.dialogs.messages[0].text,
              "Factory defaults have been loaded into this program. Remember to write the "
              "configuration data down to the modem.");
}

constexpr const char* kEightTwoMessage =
    "ERROR: When using 8 data bits and 2 stop bits, no parity must be specified.";
constexpr const char* kSevenNoneMessage =
    "ERROR: When using 7 data bits and no parity, two stop bits must be specified.";

struct NextCheckCase {
    const char* name;
    int modemType;
    const char* dataBits;
    const char* parity;
    const char* stopBits;
    const char* message;  // nullptr: Next goes on
};

const NextCheckCase kNextCheckCases[] = {
    {"Telvar2_7None1", 1, "7", "None", "1", kSevenNoneMessage},
    {"Telvar2_7None2", 1, "7", "None", "2", nullptr},
    {"Telvar2_7Even1", 1, "7", "Even", "1", nullptr},
    {"Telvar2_8Even2", 1, "8", "Even", "2", kEightTwoMessage},
    {"Telvar2_8Space2", 1, "8", "Space", "2", kEightTwoMessage},
    {"Telvar2_8None2", 1, "8", "None", "2", nullptr},
    {"Telvar2_8Even1", 1, "8", "Even", "1", nullptr},
    {"Telvar1_7None1", 0, "7", "None", "1", nullptr},
    {"Telvar1_8Even2", 0, "8", "Even", "2", nullptr},
    {"Telvar3_7None1", 2, "7", "None", "1", nullptr},
    {"Telvar3_8Even2", 2, "8", "Even", "2", nullptr},
};

class ComNextCheckTest : public ::testing::TestWithParam<NextCheckCase> {};

TEST_P(ComNextCheckTest, TheSelfDialingModemTakesTenOrElevenBitCharactersOnly) {
    const NextCheckCase& c = GetParam();
    ComPage page(c.modemType);
    page.Enter();
    page.Choose(kDataBits, QString::fromLatin1(c.dataBits));
    page.Choose(kParity, QString::fromLatin1(c.parity));
    page.Choose(kStopBits, QString::fromLatin1(c.stopBits));
    page.fixture.Frame().Next();
    if (c.message != nullptr) {
        EXPECT_EQ(page.fixture.ActiveTemplate(), kComTemplate);
        ASSERT_EQ(page.fixture.dialogs.messages.size(), 1U);
        EXPECT_EQ(page.fixture.dialogs.messages[0].text, c.message);
    } else {
        EXPECT_NE(page.fixture.ActiveTemplate(), kComTemplate);
        EXPECT_TRUE(page.fixture.dialogs.messages.empty());
    }
    // Back leaves without the check, whatever the lists hold.
    if (page.fixture.ActiveTemplate() == kComTemplate) {
        page.fixture.Frame().Back();
        EXPECT_EQ(page.fixture.ActiveTemplate(), 111);
        EXPECT_EQ(page.fixture.dialogs.messages.size(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(LineFormats, ComNextCheckTest, ::testing::ValuesIn(kNextCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComSetupPageTest, VerifyDetectsTheSimulatedModemAndShowsItsVersions) {
    ComPage page(kTelvar1);
    page.Enter();
    page.fixture.Control<QPushButton>(1043)->click();
    EXPECT_EQ(page.fixture.runner.Runs(), 1);
    EXPECT_NE(page.fixture.runner.Written().find("+++"), std::string::npos);
    ASSERT_EQ(page.fixture.dialogs.messages.size(), 1U);
    EXPECT_EQ(page.fixture.dialogs.messages[0].text.rfind(
                  "General purpose modem detected.\nModem Firmware version: ", 0),
              0U)
        << page.fixture.dialogs.messages[0].text;
    // Verify stores nothing.
    EXPECT_TRUE(page.model.saved);
}

TEST(ComSetupPageTest, EachComNameShowsItsDeviceAndTheTerminalOpensOverThePage) {
    CModemWizardApp app;
    ScriptedDialogs dialogs;
    InlineOperationRunner runner({}, dialogs);
    std::vector<QWidget*> terminalParents;
    gui::ModemWizard wizard(
        gui::WizardServices{app, dialogs, runner,
                            [](int index) -> std::optional<std::filesystem::path> {
                                if (index == 0) {
                                    return "/dev/ttyS0";
                                }
                                if (index == 2) {
                                    return "/dev/pts/7";
                                }
                                if (index == 3) {
                                    return "rfc2217://10.1.2.3:4001";
                                }
                                if (index == 4) {
                                    return "/dev/serial/by-id/"
                                           "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
                                }
                                return std::nullopt;
                            },
                            [&](QWidget* parent) { terminalParents.push_back(parent); }});
    wizard.Frame().Next();
    auto* devices = wizard.Frame().findChild<QComboBox*>(QStringLiteral("1007"));
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(devices->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("no device"));
    EXPECT_EQ(devices->itemData(2, Qt::ToolTipRole).toString(), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(devices->itemData(3, Qt::ToolTipRole).toString(),
              QStringLiteral("rfc2217://10.1.2.3:4001"));
    EXPECT_EQ(devices->toolTip(), QStringLiteral("/dev/ttyS0"));
    // The list shows each device beside its name, a long one shortened.
    const QString shown[] = {
        QStringLiteral("COM1  /dev/ttyS0"),
        QStringLiteral("COM2  no device"),
        QStringLiteral("COM3  /dev/pts/7"),
        QStringLiteral("COM4  rfc2217://10.1.2.3:4001"),
        QStringLiteral("COM5  /dev/serial/by-id/usb-FTDI_FT23") + QChar(0x2026),
    };
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(devices->itemText(index), shown[index]);
    }
    EXPECT_EQ(devices->itemData(4, Qt::ToolTipRole).toString(),
              QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));

    wizard.Frame().ActivePage()->findChild<QPushButton*>(QStringLiteral("1042"))->click();
    EXPECT_EQ(terminalParents, std::vector<QWidget*>{wizard.Frame().ActivePage()});
}

}  // namespace
}  // namespace telvar::testing
