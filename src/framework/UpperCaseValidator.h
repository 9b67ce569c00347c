#pragma once

#include <QValidator>

namespace framework {

// Turns whatever is typed or pasted into upper case.
class UpperCaseValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace framework
