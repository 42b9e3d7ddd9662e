#pragma once

#include <QValidator>

namespace telvar::gui {

// Raises whatever is typed to upper case as it is typed, and refuses characters the serial line
// cannot carry (outside Latin-1).
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace telvar::gui
