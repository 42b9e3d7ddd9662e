#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace telvar::gui {

// Controls named by their number, with their text (mnemonic marks removed) as accessible name,
// so that tests, help and screen readers find them.
QComboBox* MakeDropDownList(int controlId, const QString& accessibleName, QWidget* parent);
QRadioButton* MakeRadioButton(int controlId, const QString& text, QWidget* parent);
QCheckBox* MakeCheckBox(int controlId, const QString& text, QWidget* parent);

// A label that moves the focus to buddy by its mnemonic.
QLabel* MakeBuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);
// A paragraph of text, wrapped to the width it is given.
QLabel* MakeParagraph(const QString& text, QWidget* parent);

}  // namespace telvar::gui
