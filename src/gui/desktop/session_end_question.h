#pragma once

#include <QObject>
#include <functional>

namespace telvar::gui {

struct WizardServices;

// The desktop session ending while settings would be lost: where the session manager lets the
// program ask, the user gets the exit question Finish asks, and No keeps the session and the
// wizard going. Where it lets nobody ask, the wizard quits as it always did. While a modem
// operation runs nothing is asked either: only the operation's own boxes take input then, and
// the program quits once the operation has ended.
class SessionEndQuestion : public QObject {
    Q_OBJECT
public:
    // Answers the application's requests from the session manager for as long as it lives.
    explicit SessionEndQuestion(WizardServices& services);

    // Whether the session may end. mayAsk is called only when there is something to ask, and
    // says whether the session manager lets the program ask.
    static bool MayEnd(WizardServices& services, const std::function<bool()>& mayAsk);
};

}  // namespace telvar::gui
