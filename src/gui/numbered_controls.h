#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace telvar::gui {

// Controls of the setting pages carry their control number as objectName and their text, without
// the mnemonic's ampersand, as accessibleName.

QString WithoutMnemonic(const QString& text);

// Names an unlabelled-by-itself control (a list, a field) after the text that describes it.
template <class Widget>
Widget* Numbered(Widget* widget, int controlId, const QString& accessibleName) {
    widget->setObjectName(QString::number(controlId));
    widget->setAccessibleName(WithoutMnemonic(accessibleName));
    return widget;
}

QCheckBox* NumberedCheckBox(int controlId, const QString& text, QWidget* parent);
QRadioButton* NumberedRadioButton(int controlId, const QString& text, QWidget* parent);
// A label whose mnemonic moves the focus to buddy.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);
// Shows text without moving the cursor of a field being typed into.
void SetTextKeepingCursor(QLineEdit* edit, const QString& text);

}  // namespace telvar::gui
