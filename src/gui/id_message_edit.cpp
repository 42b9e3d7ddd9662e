#include "gui/id_message_edit.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>

namespace telvar::gui {
namespace {

const QString kModemLineBreak = QStringLiteral("\r\n");
const QString kLineBreak = QStringLiteral("\n");

QString ToModemLineBreaks(QString text) {
    return text.replace(kLineBreak, kModemLineBreak);
}

}  // namespace

IdMessageEdit::IdMessageEdit(int maxChars, QWidget* parent)
    : QPlainTextEdit(parent), maxChars_(maxChars) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &IdMessageEdit::OnContentsChanged);
}

QString IdMessageEdit::ModemText() const {
    return ToModemLineBreaks(toPlainText());
}

void IdMessageEdit::SetModemText(const QString& text) {
    if (text == ModemText()) {
        return;
    }
    QScopedValueRollback guard(setting_, true);
    QString shown = text;
    setPlainText(shown.replace(kModemLineBreak, kLineBreak));
    accepted_ = toPlainText();
}

QSize IdMessageEdit::sizeHint() const {
    const int frame = 2 * frameWidth();
    const int margin = 2 * static_cast<int>(document()->documentMargin());
    return {fontMetrics().averageCharWidth() * 20 + verticalScrollBar()->sizeHint().width() + frame,
            fontMetrics().lineSpacing() * 2 + margin + frame};
}

QSize IdMessageEdit::minimumSizeHint() const {
    return sizeHint();
}

// Typing stops at the limit: a change that would pass it is taken back.
void IdMessageEdit::OnContentsChanged() {
    if (setting_) {
        return;
    }
    if (ModemText().size() > maxChars_ && toPlainText().size() > accepted_.size()) {
        QScopedValueRollback guard(setting_, true);
        const int position = textCursor().position();
        const int excess = toPlainText().size() - accepted_.size();
        setPlainText(accepted_);
        QTextCursor cursor = textCursor();
        cursor.setPosition(qMax(0, position - excess));
        setTextCursor(cursor);
        return;
    }
    accepted_ = toPlainText();
    emit edited();
}

}  // namespace telvar::gui
