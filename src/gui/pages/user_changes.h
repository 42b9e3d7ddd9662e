#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>
#include <initializer_list>
#include <vector>

namespace telvar::gui {

// A page commits every change the user makes to a control, whatever made it: a click, a key,
// the "Toggle" action of an assistive technology (which toggles without clicking). So the views
// listen to the state itself and set their controls with the signals blocked: showing a value
// is no change of the user's and must commit nothing.

// Calls slot whenever the button is checked or unchecked.
template <class Receiver>
void OnStateChanged(QAbstractButton* button, Receiver* receiver, void (Receiver::*slot)()) {
    QObject::connect(button, &QAbstractButton::toggled, receiver,
                     [receiver, slot] { (receiver->*slot)(); });
}

// Calls slot whenever another button of the exclusive group is chosen: once per choice, not
// again for the button that the choice unchecks.
template <class Receiver>
void OnChoiceChanged(QButtonGroup* group, Receiver* receiver, void (Receiver::*slot)()) {
    QObject::connect(group, &QButtonGroup::idToggled, receiver,
                     [receiver, slot](int, bool checked) {
                         if (checked) {
                             (receiver->*slot)();
                         }
                     });
}

// Blocks the signals of the controls (and of button groups, which signal on their own) for as
// long as it lives.
class QuietControls {
public:
    QuietControls(std::initializer_list<QObject*> controls) {
        blockers_.reserve(controls.size());
        for (QObject* control : controls) {
            blockers_.emplace_back(control);
        }
    }

private:
    std::vector<QSignalBlocker> blockers_;
};

}  // namespace telvar::gui
