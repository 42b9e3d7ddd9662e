/*
 * Judges each change of a multi-line text by comparing the contents with accepted_, the last text
 * let in. The check composes and tests the inserted part, asks Accepts, and then either keeps the
 * result or puts accepted_ back. While the widget sets its own text, setting_ is true, so the
 * textChanged this raises is not taken for a user's change.
 */
#include "gui/widgets/byte_text_edit.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTextCursor>

#include "gui/widgets/entered_text.h"

namespace telvar::gui {

ByteTextEdit::ByteTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &ByteTextEdit::OnContentsChanged);
    connect(this, &ByteTextEdit::refused, this, [] { QApplication::beep(); });
}

void ByteTextEdit::SetShownText(const QString& text) {
    QScopedValueRollback guard(setting_, true);
    setPlainText(text);
    // Read back instead of copied from text: the document turns "\r\n" into "\n", and later
    // changes are compared with toPlainText().
    accepted_ = toPlainText();
}

bool ByteTextEdit::Accepts(const QString& /*typed*/, const QString& /*accepted*/) const {
    return true;
}

void ByteTextEdit::OnContentsChanged() {
    if (setting_) {
        return;
    }
    // A disabled field takes no change; assistive technologies write into it all the same.
    if (!isEnabled()) {
        TakeBack();
        return;
    }
    const QString typed = toPlainText();
    const std::optional<EnteredText> entered =
        TakeEnteredText(accepted_, typed, textCursor().position(), FieldLines::kSeveral);
    if (!entered || !Accepts(entered->text, accepted_)) {
        TakeBack();
        emit refused();
        return;
    }
    if (entered->text != typed) {
        Show(entered->text, entered->cursor);
    }
    accepted_ = entered->text;
    emit edited();
}

void ByteTextEdit::TakeBack() {
    // The cursor goes back by what the change added: a character typed at 5 leaves it at 6, and 6
    // - 1 gives 5 again. After a deletion excess is negative and the cursor moves forward.
    const int excess = toPlainText().size() - accepted_.size();
    Show(accepted_, textCursor().position() - excess);
}

void ByteTextEdit::Show(const QString& text, int cursor) {
    QScopedValueRollback guard(setting_, true);
    setPlainText(text);
    // setPlainText puts the cursor at the start, so it is placed anew, bounded to the new text.
    QTextCursor moved = textCursor();
    moved.setPosition(qBound(0, cursor, static_cast<int>(text.size())));
    setTextCursor(moved);
}

}  // namespace telvar::gui
