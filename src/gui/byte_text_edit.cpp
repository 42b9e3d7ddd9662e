#include "gui/byte_text_edit.h"

#include <QScopedValueRollback>
#include <QTextCursor>

#include "gui/qt_text.h"

namespace telvar::gui {

ByteTextEdit::ByteTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &ByteTextEdit::OnContentsChanged);
}

void ByteTextEdit::SetShownText(const QString& text) {
    QScopedValueRollback guard(setting_, true);
    setPlainText(text);
    accepted_ = toPlainText();
}

bool ByteTextEdit::Accepts(const QString& typed, const QString& /*accepted*/) const {
    return HoldsAsBytes(typed);
}

void ByteTextEdit::OnContentsChanged() {
    if (setting_) {
        return;
    }
    const QString typed = toPlainText();
    // A disabled field takes no change; assistive technologies write into it all the same.
    if (!isEnabled() || !Accepts(typed, accepted_)) {
        TakeBack();
        return;
    }
    accepted_ = typed;
    emit edited();
}

void ByteTextEdit::TakeBack() {
    QScopedValueRollback guard(setting_, true);
    const int position = textCursor().position();
    const int excess = toPlainText().size() - accepted_.size();
    setPlainText(accepted_);
    QTextCursor cursor = textCursor();
    cursor.setPosition(qBound(0, position - excess, static_cast<int>(accepted_.size())));
    setTextCursor(cursor);
}

}  // namespace telvar::gui
