#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <set>
#include <vector>

#include "gui/widgets/dip_switch_picture.h"
#include "wizard_fixture.h"

namespace telvar::testing {
namespace {

using gui::DipSwitchPicture;
using Switches = std::set<int>;

constexpr int kRs485Template = 166;
constexpr int kEndStation = 1099, kMasterStation = 1100;

// The wizard on the RS422/485 page of a TELVAR-3.
class Rs485Page {
public:
    Rs485Page() { fixture.ChooseModemType(kTelvar3); }
    void Enter() {
        fixture.Frame().Next();
        fixture.Frame().Next();
        ASSERT_EQ(fixture.ActiveTemplate(), kRs485Template);
    }
    // Looked up on the page itself: the restore button's number recurs on other pages.
    void Click(int id) { Page()->findChild<QAbstractButton*>(QString::number(id))->click(); }
    QCheckBox* Box(int id) { return fixture.Control<QCheckBox>(id); }
    QWidget* Page() { return fixture.Frame().ActivePage(); }
    // The ids of the DIP switch pictures a user sees.
    std::vector<int> VisiblePictures() {
        std::vector<int> visible;
        for (int id = 1121; id <= 1131; ++id) {
            auto* picture = fixture.Control<DipSwitchPicture>(id);
            EXPECT_NE(picture, nullptr) << id;
            if (picture != nullptr && picture->isVisibleTo(Page())) {
                visible.push_back(id);
            }
        }
        return visible;
    }

    WizardFixture fixture{ModemKind::kTelvar3};
    CRS485Setup& model = fixture.app.rs485Setup;
};

struct PictureCase {
    const char* name;
    int mode;
    int endStation;
    int masterStation;
    int picture;
    Switches on;  // empty with dontCare
    bool dontCare;
};

const PictureCase kPictureCases[] = {
    {"Rs422", 0, 0, 0, 1123, {}, false},
    {"Rs422End", 0, 1, 0, 1122, {7, 8}, false},
    {"Rs422MasterIgnored", 0, 0, 1, 1123, {}, false},
    {"TwoWire", 1, 0, 0, 1126, {1, 2}, false},
    {"TwoWireMaster", 1, 0, 1, 1125, {1, 2, 5, 6}, false},
    {"TwoWireEnd", 1, 1, 0, 1127, {1, 2, 7}, false},
    {"TwoWireEndMaster", 1, 1, 1, 1131, {1, 2, 5, 6, 7}, false},
    {"FourWire", 2, 0, 0, 1129, {}, false},
    {"FourWireMaster", 2, 0, 1, 1128, {3, 4, 5, 6}, false},
    {"FourWireEnd", 2, 1, 0, 1124, {7, 8}, false},
    {"FourWireEndMaster", 2, 1, 1, 1130, {3, 4, 5, 6, 7, 8}, false},
    {"Disabled", 3, 0, 0, 1121, {}, true},
    {"DisabledStationsIgnored", 3, 1, 1, 1121, {}, true},
};

class Rs485PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Rs485PictureTest, ShowsExactlyTheRecommendedSwitchSettings) {
    const PictureCase& c = GetParam();
    Rs485Page page;
    page.model.committed = {static_cast<Rs485Mode>(c.mode), c.endStation != 0,
                            c.masterStation != 0};
    page.Enter();
    EXPECT_EQ(page.VisiblePictures(), std::vector<int>{c.picture});
    auto* picture = page.fixture.Control<DipSwitchPicture>(c.picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->CurrentLook() == DipSwitchPicture::Look::kDontCare, c.dontCare);
    Switches on;
    for (int number = 1; number <= 8; ++number) {
        if (picture->SwitchOn(number)) {
            on.insert(number);
        }
    }
    EXPECT_EQ(on, c.on);
}

INSTANTIATE_TEST_SUITE_P(Table, Rs485PictureTest, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rs485SetupPageTest, FactoryStateShowsTheDisabledPort) {
    Rs485Page page;
    page.Enter();
    EXPECT_TRUE(page.fixture.Control<QRadioButton>(1098)->isChecked());
    EXPECT_EQ(page.fixture.Control<QRadioButton>(1098)->accessibleName().toStdString(),
              "RS232 (Industrial Modem Mode, RS422/RS485 Port Disabled)");
    EXPECT_EQ(page.fixture.Control<QRadioButton>(1096)->accessibleName().toStdString(),
              "2 Wire RS485 Half Duplex ");
    for (int id : {kEndStation, kMasterStation}) {
        EXPECT_FALSE(page.Box(id)->isChecked()) << id;
        EXPECT_FALSE(page.Box(id)->isEnabled()) << id;
    }
    EXPECT_EQ(page.VisiblePictures(), std::vector<int>{1121});
    auto* legendOn = page.fixture.Control<DipSwitchPicture>(1136);
    ASSERT_NE(legendOn, nullptr);
    EXPECT_TRUE(legendOn->SwitchOn(1));
    EXPECT_TRUE(page.model.saved);
}

TEST(Rs485SetupPageTest, SummaryRepeatsTheCommittedComLine) {
    Rs485Page page;
    page.fixture.app.comSetup.committed = {
        0, 19200, Parity::kEven, DataBits::kEight, StopBits::kOne, FlowControl::kHardware};
    page.Enter();
    EXPECT_EQ(page.fixture.Control<QLabel>(1104)->text().toStdString(),
              "Baud Rate = 19200, Data Bits = 8, Parity = Even, Stop Bits = 1");
    // A change on the COM page shows at the next activation.
    page.fixture.Frame().Back();
    page.fixture.app.comSetup.committed = {
        0, 2400, Parity::kNone, DataBits::kSeven, StopBits::kTwo, FlowControl::kHardware};
    page.fixture.Frame().Next();
    EXPECT_EQ(page.fixture.Control<QLabel>(1104)->text().toStdString(),
              "Baud Rate = 2400, Data Bits = 7, Parity = None, Stop Bits = 2");
}

struct EnablingCase {
    int modeButton;
    bool endStation;
    bool masterStation;
};

TEST(Rs485SetupPageTest, TheModeEnablesTheStationsItKnows) {
    const EnablingCase cases[] = {
        {1095, true, false}, {1096, true, true}, {1097, true, true}, {1098, false, false}};
    Rs485Page page;
    page.Enter();
    for (const EnablingCase& c : cases) {
        SCOPED_TRACE(c.modeButton);
        page.Click(c.modeButton);
        EXPECT_EQ(page.model.committed.mode, static_cast<Rs485Mode>(c.modeButton - 1095));
        EXPECT_EQ(page.Box(kEndStation)->isEnabled(), c.endStation);
        EXPECT_EQ(page.Box(kMasterStation)->isEnabled(), c.masterStation);
    }
}

TEST(Rs485SetupPageTest, EveryClickCommitsAndClearsTheFlags) {
    Rs485Page page;
    page.Enter();
    page.Click(1097);
    EXPECT_EQ(page.model.committed, (Rs485Settings{Rs485Mode::kFourWireRs485, false, false}));
    EXPECT_FALSE(page.model.saved);
    EXPECT_FALSE(page.model.written);
    page.model.saved = page.model.written = true;
    page.Click(kMasterStation);
    EXPECT_EQ(page.model.committed, (Rs485Settings{Rs485Mode::kFourWireRs485, false, true}));
    EXPECT_FALSE(page.model.saved);
    EXPECT_EQ(page.VisiblePictures(), std::vector<int>{1128});
}

// A box that the new mode disables still carries its state into that commit; the next commit
// stores what the box then shows.
TEST(Rs485SetupPageTest, DisablingModeCommitsTheBoxesStateOnceThenWhatTheyShow) {
    Rs485Page page;
    page.Enter();
    page.Click(1096);
    page.Click(kEndStation);
    EXPECT_EQ(page.model.committed, (Rs485Settings{Rs485Mode::kTwoWireRs485, true, false}));
    page.Click(1098);
    EXPECT_EQ(page.model.committed, (Rs485Settings{Rs485Mode::kDisabled, true, false}));
    EXPECT_FALSE(page.Box(kEndStation)->isChecked());
    EXPECT_FALSE(page.Box(kEndStation)->isEnabled());
    EXPECT_EQ(page.VisiblePictures(), std::vector<int>{1121});
    page.Click(1095);
    EXPECT_EQ(page.model.committed, (Rs485Settings{Rs485Mode::kFourWireRs422, false, false}));

    page.Click(1096);
    page.Click(kMasterStation);
    EXPECT_EQ(page.model.committed, (Rs485Settings{Rs485Mode::kTwoWireRs485, false, true}));
    page.Click(1095);
    EXPECT_EQ(page.model.committed, (Rs485Settings{Rs485Mode::kFourWireRs422, false, true}));
    EXPECT_FALSE(page.Box(kMasterStation)->isChecked());
    EXPECT_FALSE(page.Box(kMasterStation)->isEnabled());
    page.Click(1096);
    EXPECT_EQ(page.model.committed, (Rs485Settings{Rs485Mode::kTwoWireRs485, false, false}));
    EXPECT_FALSE(page.Box(kMasterStation)->isChecked());
    EXPECT_TRUE(page.Box(kMasterStation)->isEnabled());
}

TEST(Rs485SetupPageTest, RestoreCommitsTheFactoryValuesAndSaysSo) {
    Rs485Page page;
    page.model.committed = {Rs485Mode::kTwoWireRs485, true, true};
    page.Enter();
    page.Click(1036);
    EXPECT_EQ(page.model.committed, (Rs485Settings{Rs485Mode::kDisabled, false, false}));
    EXPECT_FALSE(page.model.written);
    EXPECT_TRUE(page.fixture.Control<QRadioButton>(1098)->isChecked());
    EXPECT_EQ(page.VisiblePictures(), std::vector<int>{1121});
    ASSERT_EQ(page.fixture.dialogs.messages.size(), 1U);
    EXPECT_EQ(page.fixture.dialogs.messages[0].text,
              "Factory defaults have been loaded into this program. Remember to write the "
              "configuration data down to the modem.");
}

}  // namespace
}  // namespace telvar::testing
