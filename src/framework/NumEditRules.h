#pragma once

#include <QString>
#include <optional>

namespace framework {

// The text of a numeric edit box with its caret and selection.
struct NumEditText {
    QString text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;
};

// What a typed digit, decimal separator ("," or ".") or minus sign does to the box: the new text
// and caret, or nothing when the key is refused (the box then beeps).
std::optional<NumEditText> numEditType(const NumEditText &box, QChar typed, int decimals, QChar decimalSeparator);

// The number in a box's text: its digits and first decimal separator, negative with a leading
// "-", 0 when empty.
double numEditValue(const QString &text, QChar decimalSeparator);

} // namespace framework
