#pragma once

#include <QValidator>

namespace telvar::gui {

// What a field lets the user type: only what the file and the modem can hold (Latin-1), and
// optionally upper case only, ASCII digits only, a length limit. It binds typing alone; a text
// the page sets is shown as it is, so that a value too long for the field reaches the page's
// own check and its message.
class TextEntryValidator : public QValidator {
    Q_OBJECT
public:
    struct Rules {
        bool upperCase = false;  // raised as typed, Latin-1 letters included
        bool digitsOnly = false;
        int maxChars = -1;  // no limit
    };

    TextEntryValidator(Rules rules, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    Rules rules_;
};

}  // namespace telvar::gui
