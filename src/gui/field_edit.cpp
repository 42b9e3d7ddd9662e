#include "gui/field_edit.h"

#include <QScopedValueRollback>
#include <QValidator>

namespace telvar::gui {

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::OnTextChanged);
}

void FieldEdit::SetShownText(const QString& text) {
    if (this->text() != text) {
        SetQuietly(text);
    }
    accepted_ = text;
}

// Typing has met the validator already; setText, which assistive technologies use, has not.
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
    }
    accepted_ = checked;
    emit edited();
}

void FieldEdit::SetQuietly(const QString& text) {
    const QScopedValueRollback guard(setting_, true);
    setText(text);
}

}  // namespace telvar::gui
