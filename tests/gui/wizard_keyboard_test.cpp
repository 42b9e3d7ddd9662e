#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "gui/widgets/id_message_edit.h"
#include "wizard_fixture.h"

namespace telvar::testing {
namespace {

// A page as the keyboard meets it: the control that has the focus on arrival.
struct PageFocus {
    int templateId;
    const char* firstField;  // object name; "Next" or "Finish" on a page of buttons alone
};

struct KeyboardCase {
    const char* name;
    ModemKind kind;
    int modemType;
    std::vector<PageFocus> pages;  // in the order of Next
};

const KeyboardCase kKeyboardCases[] = {
    {"Telvar1",
     ModemKind::kTelvar1,
     0,
     {{111, "1073"}, {106, "1007"}, {107, "1014"}, {112, "Finish"}}},
    {"Telvar2",
     ModemKind::kTelvar2,
     1,
     {{111, "1074"}, {106, "1007"}, {108, "1013"}, {107, "1014"}, {112, "Finish"}}},
    {"Telvar3",
     ModemKind::kTelvar3,
     2,
     {{111, "1075"}, {106, "1007"}, {166, "1098"}, {107, "1014"}, {112, "Finish"}}},
};

class WizardKeyboardTest : public ::testing::TestWithParam<KeyboardCase> {
protected:
    void SetUp() override {
        const KeyboardCase& c = GetParam();
        fixture_ = std::make_unique<WizardFixture>(c.kind);
        fixture_->ChooseModemType(c.modemType);
        Frame().show();
        QApplication::setActiveWindow(&Frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        // The type was chosen after the first page had the focus: arrive at it again.
        Frame().Next();
        Frame().Back();
    }

    gui::WizardFrame& Frame() { return fixture_->Frame(); }

    std::string FocusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? "(none)" : focus->objectName().toStdString();
    }

    // Next or Finish is the default button, and no other button takes Return when focused.
    void ExpectOnlyThePrimaryTakesReturn() {
        QPushButton* primary =
            Frame().FinishButton()->isHidden() ? Frame().NextButton() : Frame().FinishButton();
        EXPECT_TRUE(primary->isDefault());
        for (QPushButton* button : Frame().findChildren<QPushButton*>()) {
            if (button != primary) {
                EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
                EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
            }
        }
    }

    void ExpectArrival(const PageFocus& page) {
        SCOPED_TRACE(page.templateId);
        ASSERT_EQ(fixture_->ActiveTemplate(), page.templateId);
        EXPECT_EQ(FocusName(), page.firstField);
        ExpectOnlyThePrimaryTakesReturn();
    }

    std::unique_ptr<WizardFixture> fixture_;
};

TEST_P(WizardKeyboardTest, ArrivingByNextOrBackFocusesTheFirstField) {
    const std::vector<PageFocus>& pages = GetParam().pages;
    for (size_t index = 0; index < pages.size(); ++index) {
        ExpectArrival(pages[index]);
        if (index + 1 < pages.size()) {
            Frame().Next();
        }
    }
    for (size_t index = pages.size() - 1; index > 0; --index) {
        Frame().Back();
        ExpectArrival(pages[index - 1]);
    }
}

// Return on every page moves the wizard on, from the first field and from each of the page's own
// buttons (a focused Restore button once restored the page's factory values).
TEST_P(WizardKeyboardTest, ReturnIsNextWhereverTheFocusIs) {
    const std::vector<PageFocus>& pages = GetParam().pages;
    for (size_t index = 0; index + 1 < pages.size(); ++index) {
        SCOPED_TRACE(pages[index].templateId);
        QWidget* page = Frame().ActivePage();
        std::vector<QWidget*> focused{QApplication::focusWidget()};
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->isEnabled()) {
                focused.push_back(button);
            }
        }
        for (QWidget* widget : focused) {
            SCOPED_TRACE(widget->objectName().toStdString());
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key_Return);
            EXPECT_EQ(fixture_->ActiveTemplate(), pages[index + 1].templateId);
            EXPECT_TRUE(fixture_->dialogs.messages.empty());
            Frame().Back();
            ASSERT_EQ(fixture_->ActiveTemplate(), pages[index].templateId);
        }
        Frame().Next();
    }
    // The last page: Return is Finish, which asks first since nothing was saved.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(fixture_->dialogs.questions.size(), 1u);
    EXPECT_EQ(fixture_->dialogs.questions[0].text,
              "Settings have not been saved. Do you wish to exit?");
}

// In the several-line ID message Return starts a new line and the page stays.
TEST(WizardKeyboardMultiLineTest, ReturnInTheIdMessageStartsANewLine) {
    WizardFixture fixture(ModemKind::kTelvar2);
    fixture.app.selfdialSetup.committed.enableSelfDial = 1;
    fixture.app.selfdialSetup.committed.transmitId = 1;
    fixture.ChooseModemType(1);
    fixture.Frame().show();
    QApplication::setActiveWindow(&fixture.Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture.Frame()));
    fixture.Frame().Next();
    fixture.Frame().Next();
    ASSERT_EQ(fixture.ActiveTemplate(), 108);
    auto* message = fixture.Control<gui::IdMessageEdit>(1016);
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->isEnabled());
    message->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PUMP"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(fixture.ActiveTemplate(), 108);
    EXPECT_EQ(message->ModemText(), QStringLiteral("PUMP\r\n7"));
}

// The mnemonic of a text: the character after a single "&".
QChar Mnemonic(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("(?<!&)&([^&])"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).at(0).toLower() : QChar();
}

// Every visible button of the window has a mnemonic, and no two controls of a page share one.
// Cancel has Esc.
TEST_P(WizardKeyboardTest, EveryButtonHasAMnemonicOfItsOwnOnItsPage) {
    for (const PageFocus& page : GetParam().pages) {
        SCOPED_TRACE(page.templateId);
        std::map<QChar, QString> owners;
        auto take = [&owners](const QWidget* widget, const QString& text) {
            if (!widget->isVisible()) {
                return;
            }
            const QChar key = Mnemonic(text);
            if (key.isNull()) {
                return;
            }
            const auto [it, fresh] = owners.emplace(key, text);
            EXPECT_TRUE(fresh) << "'" << QString(key).toStdString() << "' of \""
                               << text.toStdString() << "\" and \"" << it->second.toStdString()
                               << "\"";
        };
        for (const QAbstractButton* button : Frame().findChildren<QAbstractButton*>()) {
            if (qobject_cast<const QPushButton*>(button) != nullptr && button->isVisible() &&
                button != Frame().CancelButton()) {
                EXPECT_FALSE(Mnemonic(button->text()).isNull()) << button->text().toStdString();
            }
            take(button, button->text());
        }
        for (const QLabel* label : Frame().findChildren<QLabel*>()) {
            if (label->buddy() != nullptr) {
                take(label, label->text());
            }
        }
        for (const QGroupBox* group : Frame().findChildren<QGroupBox*>()) {
            take(group, group->title());
        }
        Frame().Next();
    }
}

// Once the window is up it takes the size of the largest page and keeps it on every page.
TEST_P(WizardKeyboardTest, TheWindowKeepsOneSizeOnEveryPage) {
    // The other pages are made after the first paint.
    QTest::qWait(50);
    const QSize first = Frame().size();
    for (const PageFocus& page : GetParam().pages) {
        SCOPED_TRACE(page.templateId);
        EXPECT_EQ(Frame().size(), first);
        for (QWidget* control : Frame().ActivePage()->findChildren<QWidget*>()) {
            if (control->isVisible()) {
                EXPECT_TRUE(Frame().rect().contains(
                    QRect(control->mapTo(&Frame(), QPoint(0, 0)), control->size())))
                    << control->objectName().toStdString() << " is clipped";
            }
        }
        Frame().Next();
    }
    EXPECT_TRUE(Frame().screen()->availableGeometry().contains(Frame().frameGeometry()));
}

INSTANTIATE_TEST_SUITE_P(ModemTypes, WizardKeyboardTest, ::testing::ValuesIn(kKeyboardCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::testing
