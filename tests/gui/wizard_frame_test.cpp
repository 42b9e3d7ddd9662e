#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "wizard_fixture.h"

namespace telvar::testing {
namespace {

using Templates = std::vector<int>;

struct PageOrderCase {
    const char* name;
    int modemType;
    Templates forward;  // from the first page to Write Configuration by Next
};

const PageOrderCase kPageOrderCases[] = {
    {"Telvar1", 0, {111, 106, 107, 112}},
    {"Telvar2", 1, {111, 106, 108, 107, 112}},
    {"Telvar3", 2, {111, 106, 166, 107, 112}},
};

class PageOrderTest : public ::testing::TestWithParam<PageOrderCase> {};

TEST_P(PageOrderTest, NextAndBackPassOverThePagesOfOtherModemTypes) {
    const PageOrderCase& c = GetParam();
    WizardFixture fixture;
    fixture.ChooseModemType(c.modemType);
    Templates forward{fixture.ActiveTemplate()};
    // Bounded, so that a frame that stops moving fails instead of looping.
    for (int step = 0; step < 8 && !fixture.Frame().NextButton()->isHidden(); ++step) {
        fixture.Frame().Next();
        forward.push_back(fixture.ActiveTemplate());
    }
    EXPECT_EQ(forward, c.forward);

    Templates backward{fixture.ActiveTemplate()};
    for (int step = 0; step < 8 && fixture.Frame().BackButton()->isEnabled(); ++step) {
        fixture.Frame().Back();
        backward.push_back(fixture.ActiveTemplate());
    }
    EXPECT_EQ(backward, Templates(c.forward.rbegin(), c.forward.rend()));
}

INSTANTIATE_TEST_SUITE_P(ModemTypes, PageOrderTest, ::testing::ValuesIn(kPageOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WizardFrameTest, TitleFollowsTheActivePageAndTheButtonsItsSet) {
    WizardFixture fixture;
    gui::WizardFrame& frame = fixture.Frame();
    struct Expected {
        const char* title;
        bool back;
        bool next;
        bool finish;
    };
    const Expected pages[] = {
        {"TORVEX TELVAR Wizard - Read Configuration", false, true, false},
        {"TORVEX TELVAR Wizard - COM Parameters", true, true, false},
        {"TORVEX TELVAR Wizard - Modem Parameters", true, true, false},
        {"TORVEX TELVAR Wizard - Write Configuration", true, false, true},
    };
    for (const Expected& page : pages) {
        SCOPED_TRACE(page.title);
        EXPECT_EQ(frame.windowTitle().toStdString(), page.title);
        EXPECT_EQ(frame.BackButton()->isEnabled(), page.back);
        EXPECT_EQ(!frame.NextButton()->isHidden(), page.next);
        EXPECT_EQ(!frame.FinishButton()->isHidden(), page.finish);
        EXPECT_TRUE(frame.NextButton()->isDefault() == page.next);
        EXPECT_FALSE(frame.CancelButton()->isHidden());
        EXPECT_FALSE(frame.HelpButton()->isHidden());
        frame.Next();
    }
}

TEST(WizardFrameTest, HelpAsksTheApplicationForThePagesContext) {
    WizardFixture fixture;
    std::vector<std::pair<std::string, unsigned long>> requests;
    fixture.app.installationDirectory = "/opt/telvar";
    fixture.app.helpViewer = [&](const std::string& path, CModemWizardApp::HelpCommand command,
                                 unsigned long data) {
        EXPECT_EQ(command, CModemWizardApp::HelpCommand::kContext);
        requests.emplace_back(path, data);
    };
    fixture.Frame().show();
    fixture.Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture.Frame()));
    fixture.Frame().HelpButton()->click();
    fixture.Frame().Next();
    QTest::keyClick(&fixture.Frame(), Qt::Key_F1);
    using Request = std::pair<std::string, unsigned long>;
    EXPECT_EQ(requests, (std::vector<Request>{{"/opt/telvar/Programs/help", 131072 + 111},
                                              {"/opt/telvar/Programs/help", 131072 + 106}}));
}

TEST(WizardFrameTest, CancelAndEscapeCloseAtOnceWithoutAQuestion) {
    for (const bool byEscape : {false, true}) {
        WizardFixture fixture;
        fixture.app.comSetup.ClearFlags();
        fixture.Frame().show();
        QSignalSpy rejected(&fixture.Frame(), &QDialog::rejected);
        if (byEscape) {
            QTest::keyClick(&fixture.Frame(), Qt::Key_Escape);
        } else {
            fixture.Frame().CancelButton()->click();
        }
        EXPECT_EQ(rejected.count(), 1) << (byEscape ? "Esc" : "Cancel");
        EXPECT_FALSE(fixture.Frame().isVisible());
        EXPECT_TRUE(fixture.dialogs.questions.empty());
    }
}

}  // namespace
}  // namespace telvar::testing
