#include "gui/upper_case_validator.h"

#include <algorithm>

#include "gui/qt_text.h"
#include "terminal/command_text.h"

namespace telvar::gui {

QValidator::State UpperCaseValidator::validate(QString& input, int& /*position*/) const {
    const bool latin1 =
        std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (!latin1) {
        return Invalid;
    }
    input = ToQt(UpperCaseCommand(FromQt(input)));
    return Acceptable;
}

}  // namespace telvar::gui
