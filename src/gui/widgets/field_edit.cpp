#include "gui/widgets/field_edit.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace telvar::gui {

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    SetRules({});
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::OnTextChanged);
    connect(this, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
}

void FieldEdit::SetRules(TextEntryValidator::Rules rules) {
    delete validator();
    setValidator(new TextEntryValidator(rules, this));
}

void FieldEdit::SetShownText(const QString& text) {
    // Taken before it is set, so that the rules see no change of the user's in it.
    accepted_ = text;
    if (this->text() != text) {
        SetQuietly(text);
    }
    accepted_ = this->text();
}

// Typing, pasting and dropping have met the validator already, which takes back what it refuses;
// setText, which assistive technologies use, only asks it and keeps the text either way.
void FieldEdit::OnTextChanged(const QString& text) {
    if (setting_) {
        return;
    }
    QString checked = text;
    int position = cursorPosition();
    const QValidator* rules = validator();
    // A disabled field takes no change; assistive technologies write into it all the same.
    if (!isEnabled() ||
        (rules != nullptr && rules->validate(checked, position) == QValidator::Invalid)) {
        SetQuietly(accepted_);
        return;
    }
    if (checked != text) {
        SetQuietly(checked);
        setCursorPosition(position);
    }
    accepted_ = checked;
    emit edited();
}

void FieldEdit::SetQuietly(const QString& text) {
    const QScopedValueRollback guard(setting_, true);
    setText(text);
}

}  // namespace telvar::gui
