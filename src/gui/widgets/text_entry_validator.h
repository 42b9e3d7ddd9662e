#pragma once

#include <QValidator>

namespace telvar::gui {

class FieldEdit;

// What a one-line field lets the user put in: only what the file and the modem can carry
// (Latin-1 without control characters; a single line break at the end of a paste is dropped, one
// inside refuses the paste), and optionally upper case only, ASCII digits only, a length limit.
// It judges each change against the text the field last took, so that only what a change puts
// in is checked: a text the page set, too long for the field or not, takes deletions and reaches
// the page's own check and its message.
class TextEntryValidator : public QValidator {
    Q_OBJECT
public:
    struct Rules {
        bool upperCase = false;  // raised as typed, Latin-1 letters included
        bool digitsOnly = false;
        int maxChars = -1;  // no limit
    };

    TextEntryValidator(Rules rules, FieldEdit* field);
    State validate(QString& input, int& pos) const override;

private:
    Rules rules_;
    const FieldEdit* field_;
};

}  // namespace telvar::gui
