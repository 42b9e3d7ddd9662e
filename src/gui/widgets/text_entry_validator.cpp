#include "gui/widgets/text_entry_validator.h"

#include <algorithm>

#include "gui/qt_text.h"
#include "gui/widgets/entered_text.h"
#include "gui/widgets/field_edit.h"
#include "terminal/command_text.h"

namespace telvar::gui {
namespace {

// Digits of other scripts would pass as digits here and fail as numbers later.
bool AsciiDigits(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

TextEntryValidator::TextEntryValidator(Rules rules, FieldEdit* field)
    : QValidator(field), rules_(rules), field_(field) {}

QValidator::State TextEntryValidator::validate(QString& input, int& pos) const {
    const QString& before = field_->AcceptedText();
    std::optional<EnteredText> entered = TakeEnteredText(before, input, pos, FieldLines::kOne);
    if (!entered) {
        return Invalid;
    }
    if (rules_.upperCase) {
        // Unicode's upper case of some Latin-1 letters (ÿ, µ, ß) lies beyond Latin-1.
        entered->text = ToQt(UpperCaseCommand(FromQt(entered->text)));
    }
    if (rules_.digitsOnly && !AsciiDigits(entered->text)) {
        return Invalid;
    }
    if (GrowsBeyondLimit(static_cast<std::size_t>(before.size()),
                         static_cast<std::size_t>(entered->text.size()), rules_.maxChars)) {
        return Invalid;
    }
    input = entered->text;
    pos = entered->cursor;
    return Acceptable;
}

}  // namespace telvar::gui
