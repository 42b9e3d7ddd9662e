/*
 * Shows a message with plain line feeds while handing it out with the modem's "\r\n". setText_
 * keeps the exact text the page set, and ModemText returns it until an edit by the user clears it;
 * from then on the text is built from what is shown. Accepts applies the length limit to the modem
 * form.
 */
#include "gui/widgets/id_message_edit.h"

#include <QRegularExpression>
#include <QScrollBar>

#include "pages/text_entry_rules.h"

namespace telvar::gui {
namespace {

const QString kModemLineBreak = QStringLiteral("\r\n");
const QString kLineBreak = QStringLiteral("\n");

// Expects bare line feeds, as toPlainText() gives them; a "\r\n" passed in would become "\r\r\n".
QString ToModemLineBreaks(QString text) {
    return text.replace(kLineBreak, kModemLineBreak);
}

// Each line break of the modem text, in whichever form, shows as one.
QString ToShownLineBreaks(QString text) {
    // The pair comes first in the pattern, so "a\r\nb" shows one break and not two.
    static const QRegularExpression kAnyLineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.replace(kAnyLineBreak, kLineBreak);
}

}  // namespace

IdMessageEdit::IdMessageEdit(int maxChars, QWidget* parent)
    : ByteTextEdit(parent), maxChars_(maxChars) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // SetShownText does not raise edited, so only a change by the user drops the page's text.
    connect(this, &ByteTextEdit::edited, this, [this] { setText_.reset(); });
}

QString IdMessageEdit::ModemText() const {
    return setText_ ? *setText_ : ToModemLineBreaks(toPlainText());
}

void IdMessageEdit::SetModemText(const QString& text) {
    // Setting the same text again would lose the cursor position and the undo history.
    if (text == ModemText()) {
        return;
    }
    SetShownText(ToShownLineBreaks(text));
    setText_ = text;
}

QSize IdMessageEdit::sizeHint() const {
    const int frame = 2 * frameWidth();
    const int margin = 2 * static_cast<int>(document()->documentMargin());
    // Room for about twenty average characters and two lines; longer messages scroll.
    return {fontMetrics().averageCharWidth() * 20 + verticalScrollBar()->sizeHint().width() + frame,
            fontMetrics().lineSpacing() * 2 + margin + frame};
}

QSize IdMessageEdit::minimumSizeHint() const {
    return sizeHint();
}

bool IdMessageEdit::Accepts(const QString& typed, const QString& accepted) const {
    const auto modemSize = [](const QString& text) {
        // A break counts as two: "a\nb" measures 4.
        return static_cast<std::size_t>(ToModemLineBreaks(text).size());
    };
    return !GrowsBeyondLimit(modemSize(accepted), modemSize(typed), maxChars_) &&
           ByteTextEdit::Accepts(typed, accepted);
}

}  // namespace telvar::gui
