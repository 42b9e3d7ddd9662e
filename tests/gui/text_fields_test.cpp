/*
 * Types characters into fields of two setting pages and compares the outcome with single-byte
 * Latin-1 text. The table-driven test looks at what a field shows after typing; the later tests
 * follow the text on into the committed setup data. Each case builds its own fixture, goes to a
 * page and shows it before touching a control. The ID message tests also cover line breaks, which
 * stay as loaded until the message itself is edited.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "gui/id_message_edit.h"
#include "setting_page_fixture.h"
#include "typing.h"

namespace telvar::testing {
namespace {

constexpr int kSelfDialPage = 108;
constexpr int kModemPage = 107;

// A control number means something only together with its page: 1014 occurs on both pages, and
// only on the modem page do its rows expect capitals.
struct TypingCase {
    const char* name;
    int page;
    int control;
    const char16_t* typed;
    const char* shown;  // Latin-1 bytes
};

// Configuration files hold single bytes: a character beyond Latin-1 would be saved as "?", a
// digit of another script would pass as a digit and then fail as a number.
const TypingCase kTypingCases[] = {
    {"ModemPhoneRaisesLatin1", kModemPage, 1014, u"9w\u00FCa",
     "9W\xDC"
     "A"},
    {"ModemPhoneKeepsLettersWithoutCapital", kModemPage, 1014, u"\u00FF\u00DF\u00B5",
     "\xFF\xDF\xB5"},
    {"ModemPhoneRefusesOtherScripts", kModemPage, 1014, u"5\u0101\u20AC5", "55"},
    {"UserStringRefusesOtherScripts", kModemPage, 1068, u"AT\u20ACM\u00E9", "ATM\xE9"},
    {"FirstPhoneRefusesOtherScripts", kSelfDialPage, 1014, u"1\u0661\u00E72",
     "1\xC7"
     "2"},
    {"SecondPhoneRefusesOtherScripts", kSelfDialPage, 1075, u"7\u4E037", "77"},
    {"CountTakesAsciiDigitsOnly", kSelfDialPage, 1019, u"1\u0662\u00B23", "13"},
    {"RetryCountTakesAsciiDigitsOnly", kSelfDialPage, 1021,
     u"\uFF14"
     "4",
     "4"},
    {"DelayRefusesOtherScripts", kSelfDialPage, 1017, u"2.\u0665", "2."},
    {"AckRefusesOtherScripts", kSelfDialPage, 1018, u"OK\u2713!", "OK!"},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << c.name;
}

class TypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingTest, TheFieldTakesOnlyWhatTheFileCanHold) {
    const TypingCase& c = GetParam();
    SettingPageFixture fixture(ModemKind::kTelvar2);
    fixture.OpenEverySelfDialField();
    ASSERT_TRUE(fixture.GoTo(c.page));
    ASSERT_TRUE(fixture.ShowActive());
    QWidget* control = fixture.OnPage(c.control);
    ASSERT_NE(control, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(control);
    // A combo box holds its typed text in an inner line edit. That is null when the box isn't
    // editable, which the assertion below catches.
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        edit = list->lineEdit();
    }
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Clears what the page loaded, so the final text comes from the typed characters alone.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeCharacters(edit, QString::fromUtf16(c.typed));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Fields, TypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What reaches the file is what the fields show.
TEST(TypedTextCommits, ExactlyAsShown) {
    SettingPageFixture fixture;
    ASSERT_TRUE(fixture.GoTo(kModemPage));
    ASSERT_TRUE(fixture.ShowActive());
    fixture.Type(1068, QString());
    TypeCharacters(fixture.OnPage(1068), QStringLiteral("AT\u20ACM\u00E9"));
    TypeCharacters(fixture.OnPage(1014), QStringLiteral("\u00FF\u0101"));
    EXPECT_EQ(fixture.app.modemSetup.committed.userString, "ATM\xE9");
    // The modem page's 1014 commits into the self-dial setup. U+00FF stays as it is, since its
    // capital lies outside Latin-1, and U+0101 is refused.
    EXPECT_EQ(fixture.app.selfdialSetup.committed.phoneNumber1, "\xFF");
}

// The Self-Dialing page of a TELVAR-2 with an ID message to send.
class IdMessagePage {
public:
    // ASSERT macros can't be used in a constructor, so the outcome goes into entered, which each
    // test must assert first. The message is set before the page is entered, so it arrives as
    // loaded text, not as an edit.
    explicit IdMessagePage(const std::string& idMessage) {
        fixture.OpenEverySelfDialField().idMessage = idMessage;
        entered = fixture.GoTo(kSelfDialPage) && fixture.ShowActive();
    }
    gui::IdMessageEdit* Edit() { return fixture.OnPage<gui::IdMessageEdit>(1016); }
    const std::string& Committed() const { return fixture.app.selfdialSetup.committed.idMessage; }

    SettingPageFixture fixture{ModemKind::kTelvar2};
    bool entered = false;
};

// A message loaded from a file or read back from a modem keeps every byte through the commits
// of other controls, whatever its line breaks.
TEST(IdMessage, KeepsTheLoadedLineBreaksUntilEdited) {
    for (const std::string message : {"A\rB", "A\nB", "A\r\nB\rC\nD", "\r", "\n\n"}) {
        SCOPED_TRACE(::testing::PrintToString(message));
        IdMessagePage page(message);
        ASSERT_TRUE(page.entered);
        page.fixture.OnPage<QCheckBox>(1132)->click();  // commits every control
        // Proves that the click did commit; otherwise an untouched message would pass the next
        // check for nothing.
        EXPECT_EQ(page.fixture.app.selfdialSetup.committed.continuousConnection, 1);
        EXPECT_EQ(page.Committed(), message);
    }
}

TEST(IdMessage, AnEditBreaksLinesAsTheModemDoes) {
    IdMessagePage page("A\rB");
    ASSERT_TRUE(page.entered);
    EXPECT_EQ(page.Edit()->toPlainText(), QStringLiteral("A\nB"));
    page.Edit()->setFocus();
    page.Edit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(page.Edit(), QStringLiteral("C"));
    // One typed character rewrites the breaks of the whole message: the loaded lone CR becomes CR
    // LF, although C was added after B.
    EXPECT_EQ(page.Committed(), "A\r\nBC");
}

TEST(IdMessage, RefusesWhatTheFileCannotHold) {
    IdMessagePage page("");
    ASSERT_TRUE(page.entered);
    page.Edit()->setFocus();
    TypeCharacters(page.Edit(), QStringLiteral("ST\u20AC\u00C9 4"));
    page.Edit()->insertPlainText(QStringLiteral("\u2013 pasted"));  // refused as a whole
    EXPECT_EQ(page.Committed(), "ST\xC9 4");
    EXPECT_EQ(page.Edit()->toPlainText(), QString::fromLatin1("ST\xC9 4"));
}

}  // namespace
}  // namespace telvar::testing
