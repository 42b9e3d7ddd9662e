#include "gui/text_entry_validator.h"

namespace telvar::gui {

TextEntryValidator::TextEntryValidator(Rules rules, QObject* parent)
    : QValidator(parent), rules_(rules) {}

QValidator::State TextEntryValidator::validate(QString& input, int& /*pos*/) const {
    if (rules_.upperCase) {
        input = input.toUpper();
    }
    if (rules_.digitsOnly) {
        for (QChar c : input) {
            if (!c.isDigit()) {
                return Invalid;
            }
        }
    }
    if (rules_.maxChars >= 0 && input.size() > rules_.maxChars) {
        return Invalid;
    }
    return Acceptable;
}

}  // namespace telvar::gui
