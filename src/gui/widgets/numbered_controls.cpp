/*
 * Builds the pages' standard controls and labels. Lists, radio buttons and check boxes pass
 * through Numbered, which sets the object name and accessible name and returns the same pointer,
 * so creation and naming fit in one expression. Labels get no number.
 */
#include "gui/widgets/numbered_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "gui/widgets/drop_down_list.h"

namespace telvar::gui {

QString WithoutMnemonic(const QString& text) {
    // QString::remove edits in place, so it works on a copy.
    QString plain = text;
    return plain.remove(QLatin1Char('&'));
}

QComboBox* MakeDropDownList(int controlId, const QString& accessibleName, QWidget* parent) {
    auto* list = Numbered(new DropDownList(parent), controlId, accessibleName);
    // The list widens when longer items are added later, not just at its first showing.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QRadioButton* MakeRadioButton(int controlId, const QString& text, QWidget* parent) {
    // The caption keeps its ampersand for the mnemonic; only the accessible name loses it.
    return Numbered(new QRadioButton(text, parent), controlId, text);
}

QCheckBox* MakeCheckBox(int controlId, const QString& text, QWidget* parent) {
    return Numbered(new QCheckBox(text, parent), controlId, text);
}

QLabel* MakeBuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QLabel* MakeParagraph(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    return label;
}

}  // namespace telvar::gui
