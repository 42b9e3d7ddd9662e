#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <ostream>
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

constexpr int kComTemplate = 106;
constexpr int kWriteTemplate = 112;

// What might move or close the wizard while an operation runs; each is tried on a page where it
// would act.
struct BusyRequestCase {
    const char* name;
    friend void PrintTo(const BusyRequestCase& c, std::ostream* os) { *os << c.name; }
    int templateId;
    std::function<void(gui::WizardFrame&)> ask;
};

const BusyRequestCase kBusyRequestCases[] = {
    {"Next", kComTemplate, [](gui::WizardFrame& frame) { frame.Next(); }},
    {"Back", kComTemplate, [](gui::WizardFrame& frame) { frame.Back(); }},
    {"Finish", kWriteTemplate, [](gui::WizardFrame& frame) { frame.Finish(); }},
    {"Cancel", kComTemplate, [](gui::WizardFrame& frame) { frame.CancelButton()->click(); }},
    {"Escape", kComTemplate,
     [](gui::WizardFrame& frame) { QTest::keyClick(&frame, Qt::Key_Escape); }},
    {"Close", kComTemplate, [](gui::WizardFrame& frame) { frame.close(); }},
};

class BusyFrameTest : public ::testing::TestWithParam<BusyRequestCase> {};

TEST_P(BusyFrameTest, StaysWhereItIsUntilNoLongerBusy) {
    const BusyRequestCase& c = GetParam();
    WizardFixture fixture;
    gui::WizardFrame& frame = fixture.Frame();
    frame.show();
    for (int step = 0; step < 8 && fixture.ActiveTemplate() != c.templateId; ++step) {
        frame.Next();
    }
    ASSERT_EQ(fixture.ActiveTemplate(), c.templateId);
    QSignalSpy finished(&frame, &QDialog::finished);
    fixture.dialogs.answers.push_back(true);  // Finish asks first: the settings are not saved

    frame.SetBusy(true);
    c.ask(frame);
    EXPECT_EQ(fixture.ActiveTemplate(), c.templateId);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(fixture.dialogs.questions.empty());

    // The same request once the operation has ended: the refusal was the busy frame's.
    frame.SetBusy(false);
    c.ask(frame);
    EXPECT_TRUE(fixture.ActiveTemplate() != c.templateId || !frame.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Requests, BusyFrameTest, ::testing::ValuesIn(kBusyRequestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Assistive technology acts on controls without input events: the busy frame's controls are
// disabled, and afterwards each is as its page left it, the focus included.
TEST(WizardFrameTest, ABusyFrameDisablesItsControlsAndGivesThemBackAsTheyWere) {
    WizardFixture fixture;
    gui::WizardFrame& frame = fixture.Frame();
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ASSERT_FALSE(frame.BackButton()->isEnabled()) << "the first page has no Back";
    QWidget* focused = fixture.Control(1073);
    focused->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focused);

    frame.SetBusy(true);
    for (QWidget* control :
         {focused, static_cast<QWidget*>(frame.NextButton()),
          static_cast<QWidget*>(frame.CancelButton()), static_cast<QWidget*>(frame.HelpButton())}) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_NE(QApplication::focusWidget(), focused);

    frame.SetBusy(false);
    EXPECT_TRUE(focused->isEnabled());
    EXPECT_TRUE(frame.NextButton()->isEnabled());
    EXPECT_TRUE(frame.CancelButton()->isEnabled());
    EXPECT_FALSE(frame.BackButton()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

}  // namespace
}  // namespace telvar::testing
