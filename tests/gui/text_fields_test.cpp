/*
 * Drives the wizard's text fields as a user would and compares what they show, and what they
 * commit to the setup, with what a configuration file can hold. The tables feed typed and pasted
 * text to single-line fields on two pages; further tests bring text in by drop, assistive
 * technology and input method. The ID message, which may have several lines, has its own helper
 * and tests. Each test builds a fresh fixture, puts the setup in place, goes to the page and only
 * then acts on a field, since the fields are looked up on the page shown.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "config/tvs_reader.h"
#include "config/tvs_writer.h"
#include "drop_text.h"
#include "gui/widgets/id_message_edit.h"
#include "setting_page_fixture.h"
#include "temp_folder.h"
#include "typing.h"
#include "wizard_files.h"

namespace telvar::testing {
namespace {

// Control 1014 is found on both pages and commits to the same phone number, so a case has to name
// the page as well as the control.
constexpr int kSelfDialPage = 108;
constexpr int kModemPage = 107;

struct TypingCase {
    const char* name;
    int page;
    int control;
    const char16_t* typed;
    // Compared after QString::fromLatin1, one byte to a character: a typed U+00FC raised to its
    // capital is expected as the byte DC.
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

// GoogleTest picks this up by the type of its argument and names the case in a failure, where it
// would otherwise print the struct's raw bytes.
void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << c.name;
}

// The line a field's text is written into (an editable list's own line).
QLineEdit* LineOf(QWidget* control) {
    // Gives nullptr for a list that is not editable and for a control of another type; the tests
    // assert on that before they type.
    auto* list = qobject_cast<QComboBox*>(control);
    return list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(control);
}

// The field on its page, every self-dial field open, emptied as a user would; nullptr when the
// wizard does not get there.
QLineEdit* EmptiedField(SettingPageFixture& fixture, int page, int control) {
    // The setup is changed before the page is entered, so that the page comes up with its fields
    // open.
    fixture.OpenEverySelfDialField();
    if (!fixture.GoTo(page) || !fixture.ShowActive()) {
        return nullptr;
    }
    QLineEdit* edit = LineOf(fixture.OnPage(control));
    if (edit != nullptr) {
        // The tests compare the field's whole text, so anything it starts with has to go first.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    return edit;
}

class TypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingTest, TheFieldTakesOnlyWhatTheFileCanHold) {
    const TypingCase& c = GetParam();
    SettingPageFixture fixture(ModemKind::kTelvar2);
    QLineEdit* edit = EmptiedField(fixture, c.page, c.control);
    ASSERT_NE(edit, nullptr);
    // Each character is judged by itself: in "5", U+0101, U+20AC, "5" the middle two are dropped
    // and the last still gets in, giving "55". A paste is refused as a whole instead.
    TypeCharacters(edit, QString::fromUtf16(c.typed));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
}

// The case names become part of the test names, so they must be unique within the table and hold
// only letters, digits and underscores.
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
    // The setup holds Latin-1 bytes, so U+00E9 arrives as the single byte E9. The phone number
    // typed on the Modem page is committed to the self-dial setup, not to the modem's.
    EXPECT_EQ(fixture.app.modemSetup.committed.userString, "ATM\xE9");
    EXPECT_EQ(fixture.app.selfdialSetup.committed.phoneNumber1, "\xFF");
}

// Pastes through the clipboard, as Ctrl+V does.
void Paste(QWidget* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

struct PasteCase {
    const char* name;
    int page;
    int control;
    // A string object and not a pointer as in TypingCase: the CountNul case has a zero between its
    // digits, at which a pointer's text would end.
    std::u16string pasted;
    const char* shown;  // Latin-1 bytes
    // A refused paste leaves the emptied field empty, whatever good characters it held, and beeps
    // once.
    bool refused;       // with the beep
};

// A line break would end the modem's command early and start another ("5551234", then "ATZ"
// resets the modem); a spreadsheet cell copies with one line break at its end.
const PasteCase kPasteCases[] = {
    {"ModemPhoneLineBreakInside", kModemPage, 1014, u"5551234\nATZ", "", true},
    {"ModemPhoneTrailingCrLf", kModemPage, 1014, u"5551234\r\n", "5551234", false},
    {"ModemPhoneTwoTrailingBreaks", kModemPage, 1014, u"5551234\n\n", "", true},
    {"ModemPhoneComposed", kModemPage, 1014, u"9e\u0301", "9\xC9", false},
    {"UserStringTab", kModemPage, 1068, u"AT\tZ", "", true},
    {"UserStringEscape", kModemPage, 1068, u"AT\x1B[Z", "", true},
    {"UserStringC1Control", kModemPage, 1068, u"AT\u0085", "", true},
    {"UserStringTrailingCr", kModemPage, 1068, u"ATZ\r", "ATZ", false},
    {"FirstPhoneLineBreakInside", kSelfDialPage, 1014, u"555\r\n1234", "", true},
    {"SecondPhoneTrailingLineFeed", kSelfDialPage, 1075, u"5559876\n", "5559876", false},
    {"AckLineBreakInside", kSelfDialPage, 1018, u"OK\nATZ", "", true},
    {"AckComposed", kSelfDialPage, 1018, u"Cafe\u0301", "Caf\xE9", false},
    {"CountNul", kSelfDialPage, 1019, std::u16string{u'1', 0, u'2'}, "", true},
};

void PrintTo(const PasteCase& c, std::ostream* out) {
    *out << c.name;
}

class PasteTest : public ::testing::TestWithParam<PasteCase> {};

// One line break at the end is taken off, with "\r\n" counting as one, but two in a row are
// refused. A letter followed by a combining accent is joined first: "e" and U+0301 fit as the one
// byte E9, or C9 where the field raises letters.
TEST_P(PasteTest, APasteTakesOneLineOfWhatTheModemCarries) {
    const PasteCase& c = GetParam();
    SettingPageFixture fixture(ModemKind::kTelvar2);
    QLineEdit* edit = EmptiedField(fixture, c.page, c.control);
    ASSERT_NE(edit, nullptr);
    // Created after the field was emptied, so that only the paste can add to the count.
    const QSignalSpy beeps(edit, &QLineEdit::inputRejected);
    Paste(edit, QString::fromStdU16String(c.pasted));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(beeps.size(), c.refused ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, PasteTest, ::testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EntryPath {
    const char* name;
    std::function<void(QLineEdit*, const QString&)> put;
};

void PrintTo(const EntryPath& c, std::ostream* out) {
    *out << c.name;
}

const EntryPath kEntryPaths[] = {
    {"Paste", [](QLineEdit* edit, const QString& text) { Paste(edit, text); }},
    {"Drop", [](QLineEdit* edit, const QString& text) { DropText(edit, text); }},
    {"AssistiveTechnology",
     [](QLineEdit* edit, const QString& text) {
         // An ASSERT in here leaves only this function: the failure is recorded, but the test that
         // called it goes on.
         QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
         ASSERT_NE(accessible, nullptr);
         ASSERT_NE(accessible->editableTextInterface(), nullptr);
         // Position 0 serves both calls, since the field is empty before each of them.
         accessible->editableTextInterface()->insertText(0, text);
     }},
    {"InputMethod",
     [](QLineEdit* edit, const QString& text) {
         // The text arrives in an event of its own, without key presses, so a check made only on
         // keys would miss it.
         QInputMethodEvent event;
         event.setCommitString(text);
         QApplication::sendEvent(edit, &event);
     }},
};

class EntryPathTest : public ::testing::TestWithParam<EntryPath> {};

// However the text arrives, the number the modem gets has no line break in it.
TEST_P(EntryPathTest, NoLineBreakReachesThePhoneNumber) {
    SettingPageFixture fixture;
    ASSERT_TRUE(fixture.GoTo(kModemPage));
    ASSERT_TRUE(fixture.ShowActive());
    auto* edit = fixture.OnPage<QLineEdit>(1014);
    edit->setFocus();
    // The refused text must leave nothing behind, in the field or in the setup: the next call
    // expects an empty field and would otherwise add to the rest.
    GetParam().put(edit, QStringLiteral("5551234\nATZ"));
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(fixture.app.selfdialSetup.committed.phoneNumber1, "");
    GetParam().put(edit, QStringLiteral("5551234\n"));
    EXPECT_EQ(edit->text(), QStringLiteral("5551234"));
    EXPECT_EQ(fixture.app.selfdialSetup.committed.phoneNumber1, "5551234");
}

INSTANTIATE_TEST_SUITE_P(Paths, EntryPathTest, ::testing::ValuesIn(kEntryPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// A number longer than the Self-Dialing page takes, typed on the Modem page, shows there whole:
// it can be shortened, not lengthened. The page's own check names the limit at each change until
// the number fits.
TEST(OverLongText, TakesDeletionsNotInsertions) {
    SettingPageFixture fixture(ModemKind::kTelvar2);
    // Written straight to the setup, past the page's limit of 32 characters, and before the page
    // is entered so that it loads the number.
    fixture.OpenEverySelfDialField().phoneNumber1 = std::string(40, '5');
    ASSERT_TRUE(fixture.GoTo(kSelfDialPage));
    ASSERT_TRUE(fixture.ShowActive());
    auto* edit = fixture.OnPage<QLineEdit>(1014);
    ASSERT_EQ(edit->text().size(), 40);
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString(39, QLatin1Char('5')));
    // 39 characters are still over the limit of 32, so the deletion is kept and the message comes
    // all the same.
    EXPECT_EQ(fixture.MessageTexts().back(), "Please enter no more than 32 characters.");
    edit->end(false);
    // Created only now, so that it counts the refused key alone and nothing from the deletion
    // before it.
    const QSignalSpy beeps(edit, &QLineEdit::inputRejected);
    QTest::keyClick(edit, Qt::Key_1);
    EXPECT_EQ(edit->text(), QString(39, QLatin1Char('5')));
    EXPECT_EQ(beeps.size(), 1);
    // Replacing 9 characters by one leaves 39 - 9 + 1 = 31, which is within the limit, so this key
    // is taken although the one before it was refused.
    edit->setSelection(0, 9);
    QTest::keyClick(edit, Qt::Key_1);
    EXPECT_EQ(fixture.app.selfdialSetup.committed.phoneNumber1, "1" + std::string(30, '5'));
}

// The Self-Dialing page of a TELVAR-2 with an ID message to send.
class IdMessagePage {
public:
    // The message is set before the page is entered, so that the page loads it. A constructor
    // cannot return a result, so the outcome is kept in entered, which each test asserts first.
    explicit IdMessagePage(const std::string& idMessage) {
        fixture.OpenEverySelfDialField().idMessage = idMessage;
        entered = fixture.GoTo(kSelfDialPage) && fixture.ShowActive();
    }
    // Looked up at each call and not kept, so a test can leave the page, come back and go on using
    // it.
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
        // Proves that the click did commit; without it an untouched message would say nothing
        // about the commit.
        EXPECT_EQ(page.fixture.app.selfdialSetup.committed.continuousConnection, 1);
        EXPECT_EQ(page.Committed(), message);
    }
}

// The editor shows a lone "\r" as a line break, which toPlainText gives as "\n". The first edit
// rewrites every break as "\r\n", also those it did not touch: "A\rB" with a "C" typed at the end
// becomes "A\r\nBC".
TEST(IdMessage, AnEditBreaksLinesAsTheModemDoes) {
    IdMessagePage page("A\rB");
    ASSERT_TRUE(page.entered);
    EXPECT_EQ(page.Edit()->toPlainText(), QStringLiteral("A\nB"));
    page.Edit()->setFocus();
    page.Edit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(page.Edit(), QStringLiteral("C"));
    EXPECT_EQ(page.Committed(), "A\r\nBC");
}

TEST(IdMessage, RefusesWhatTheFileCannotHold) {
    IdMessagePage page("");
    ASSERT_TRUE(page.entered);
    page.Edit()->setFocus();
    // Typed one by one, so only U+20AC is dropped and the characters around it stay; the insertion
    // that follows loses its plain letters too, because of the one dash.
    TypeCharacters(page.Edit(), QStringLiteral("ST\u20AC\u00C9 4"));
    page.Edit()->insertPlainText(QStringLiteral("\u2013 pasted"));  // refused as a whole
    EXPECT_EQ(page.Committed(), "ST\xC9 4");
    EXPECT_EQ(page.Edit()->toPlainText(), QString::fromLatin1("ST\xC9 4"));
}

TEST(IdMessage, AnOverLongMessageTakesDeletions) {
    IdMessagePage page(std::string(40, 'M'));
    ASSERT_TRUE(page.entered);
    page.Edit()->setFocus();
    page.Edit()->moveCursor(QTextCursor::End);
    QTest::keyClick(page.Edit(), Qt::Key_Backspace);
    EXPECT_EQ(page.Edit()->toPlainText(), QString(39, QLatin1Char('M')));
    // Puts the cursor at the end again, so that the "X" would show as a 40th character if it were
    // taken. At 39 the message is still too long to grow.
    page.Edit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(page.Edit(), QStringLiteral("X"));
    EXPECT_EQ(page.Edit()->toPlainText(), QString(39, QLatin1Char('M')));
}

struct MessagePasteCase {
    const char* name;
    // Carries its own length, as NulRefused needs: its text is built with the length 3 so that the
    // zero in the middle does not end it.
    std::u16string pasted;
    const char* committed;
    bool refused;
};

void PrintTo(const MessagePasteCase& c, std::ostream* out) {
    *out << c.name;
}

// The message keeps its line breaks and takes no other control character.
const MessagePasteCase kMessagePasteCases[] = {
    {"LineBreaksKept", u"LINE 1\r\nLINE 2\n", "LINE 1\r\nLINE 2\r\n", false},
    {"TabRefused", u"A\tB", "", true},
    {"NulRefused",
     std::u16string(u"A\0"
                    u"B",
                    3),
     "", true},
    {"C1ControlRefused", u"A\u009BB", "", true},
    {"Composed", u"CAFE\u0301", "CAF\xC9", false},
};

class MessagePasteTest : public ::testing::TestWithParam<MessagePasteCase> {};

TEST_P(MessagePasteTest, KeepsLinesAndRefusesOtherControls) {
    IdMessagePage page("");
    ASSERT_TRUE(page.entered);
    const QSignalSpy beeps(page.Edit(), &gui::ByteTextEdit::refused);
    Paste(page.Edit(), QString::fromStdU16String(GetParam().pasted));
    EXPECT_EQ(page.Committed(), GetParam().committed);
    EXPECT_EQ(beeps.size(), GetParam().refused ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, MessagePasteTest, ::testing::ValuesIn(kMessagePasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A backslash typed into the message comes back as typed after Save and Open, before an "n" too.
TEST(IdMessage, BackslashesSurviveSaveAndOpen) {
    IdMessagePage page("");
    ASSERT_TRUE(page.entered);
    page.Edit()->setFocus();
    // Puts a backslash in the places where reading an escape could go wrong: before an "n", before
    // a real line break and, on the second line, before an "r".
    QTest::keyClicks(page.Edit(), QStringLiteral("C:\\new\\"));
    QTest::keyClick(page.Edit(), Qt::Key_Return);
    QTest::keyClicks(page.Edit(), QStringLiteral("\\r"));
    ASSERT_EQ(page.Committed(), "C:\\new\\\r\n\\r");

    test::TempFolder folder;
    CModemWizardApp& app = page.fixture.app;
    app.currentFileName = (folder / "station.tvs").string();
    ASSERT_EQ(test::SaveFromWizard(app).status, SaveStatus::kSaved);
    // Cleared so that the text found after opening can only have come from the file.
    app.selfdialSetup.committed.idMessage.clear();
    ASSERT_TRUE(test::OpenInWizard(app, app.currentFileName).ok);
    // Leaves the page and enters it again, so that the editor is checked with the message that was
    // opened and not with the text typed earlier.
    page.fixture.Frame().Back();
    ASSERT_TRUE(page.fixture.GoTo(kSelfDialPage));
    EXPECT_EQ(page.Edit()->toPlainText(), QStringLiteral("C:\\new\\\n\\r"));
    EXPECT_EQ(page.Committed(), "C:\\new\\\r\n\\r");
}

}  // namespace
}  // namespace telvar::testing
