#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace telvar::gui {

// Controls carry their control number as objectName and their text, without the mnemonic's
// ampersand, as accessibleName, so that tests, help and screen readers find them.

QString WithoutMnemonic(const QString& text);

// Names a control that has no text of its own (a list, a field) after the text that describes it.
template <class Widget>
Widget* Numbered(Widget* widget, int controlId, const QString& accessibleName) {
    widget->setObjectName(QString::number(controlId));
    widget->setAccessibleName(WithoutMnemonic(accessibleName));
    return widget;
}

QComboBox* MakeDropDownList(int controlId, const QString& accessibleName, QWidget* parent);
QRadioButton* MakeRadioButton(int controlId, const QString& text, QWidget* parent);
QCheckBox* MakeCheckBox(int controlId, const QString& text, QWidget* parent);

// A label whose mnemonic moves the focus to buddy.
QLabel* MakeBuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);
// A paragraph of text, wrapped to the width it is given.
QLabel* MakeParagraph(const QString& text, QWidget* parent);

}  // namespace telvar::gui
