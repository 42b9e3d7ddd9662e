#include "gui/numbered_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace telvar::gui {
namespace {

template <class Control>
Control* Named(Control* control, int controlId, const QString& text) {
    control->setObjectName(QString::number(controlId));
    control->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return control;
}

}  // namespace

QComboBox* MakeDropDownList(int controlId, const QString& accessibleName, QWidget* parent) {
    auto* list = Named(new QComboBox(parent), controlId, accessibleName);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QRadioButton* MakeRadioButton(int controlId, const QString& text, QWidget* parent) {
    return Named(new QRadioButton(text, parent), controlId, text);
}

QCheckBox* MakeCheckBox(int controlId, const QString& text, QWidget* parent) {
    return Named(new QCheckBox(text, parent), controlId, text);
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
