#include "gui/numbered_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace telvar::gui {

QString WithoutMnemonic(const QString& text) {
    QString plain = text;
    return plain.remove(QLatin1Char('&'));
}

QCheckBox* NumberedCheckBox(int controlId, const QString& text, QWidget* parent) {
    return Numbered(new QCheckBox(text, parent), controlId, text);
}

QRadioButton* NumberedRadioButton(int controlId, const QString& text, QWidget* parent) {
    return Numbered(new QRadioButton(text, parent), controlId, text);
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

void SetTextKeepingCursor(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) {
        edit->setText(text);
    }
}

}  // namespace telvar::gui
