#include "gui/text_entry_validator.h"

#include <algorithm>

#include "gui/qt_text.h"
#include "terminal/command_text.h"

namespace telvar::gui {
namespace {

// Digits of other scripts would pass as digits here and fail as numbers later.
bool AsciiDigits(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

TextEntryValidator::TextEntryValidator(Rules rules, QObject* parent)
    : QValidator(parent), rules_(rules) {}

QValidator::State TextEntryValidator::validate(QString& input, int& /*pos*/) const {
    if (!HoldsAsBytes(input)) {
        return Invalid;
    }
    if (rules_.upperCase) {
        // Unicode's upper case of some Latin-1 letters (ÿ, µ, ß) lies beyond Latin-1.
        input = ToQt(UpperCaseCommand(FromQt(input)));
    }
    if (rules_.digitsOnly && !AsciiDigits(input)) {
        return Invalid;
    }
    if (rules_.maxChars >= 0 && input.size() > rules_.maxChars) {
        return Invalid;
    }
    return Acceptable;
}

}  // namespace telvar::gui
