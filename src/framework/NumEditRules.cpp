/*
 * Works out the next text and caret of a numeric box without touching a widget. numEditType
 * normalises the separator, refuses keys in front of a minus sign, then hands over to the sign,
 * separator or digit rule. Each rule returns a new state with no selection, and nullopt means the
 * key is refused. numEditValue reads such a text back as a number.
 */
#include "framework/NumEditRules.h"

namespace framework {

namespace {

bool wholeTextSelected(const NumEditText &box)
{
    return !box.text.isEmpty() && box.selectionLength == box.text.size();
}

NumEditText withoutSelection(const NumEditText &box)
{
    if (box.selectionLength == 0)
        return {box.text, box.cursor, box.cursor, 0};
    NumEditText result = box;
    result.text.remove(box.selectionStart, box.selectionLength);
    result.cursor = box.selectionStart;
    result.selectionStart = result.cursor;
    result.selectionLength = 0;
    return result;
}

// Expects a box without a selection; the caret ends behind the new character.
NumEditText inserted(NumEditText box, QChar typed)
{
    box.text.insert(box.cursor, typed);
    box.selectionStart = ++box.cursor;
    return box;
}

int digitsAfter(const QString &text, qsizetype from)
{
    int digits = 0;
    for (qsizetype i = from; i < text.size(); ++i)
        digits += text[i].isDigit() ? 1 : 0;
    return digits;
}

// "-" turns the sign of the whole number and keeps the caret on the same digit; zero has none.
NumEditText toggledSign(const NumEditText &box, QChar decimalSeparator)
{
    // With everything selected the minus replaces the text and starts a new number; a partial
    // selection is only dropped, and its characters stay.
    if (wholeTextSelected(box))
        return inserted(withoutSelection(box), u'-');
    NumEditText result{box.text, box.cursor, box.cursor, 0};
    if (result.text.startsWith(u'-')) {
        result.text.remove(0, 1);
        result.cursor = qMax(0, result.cursor - 1);
    } else if (numEditValue(result.text, decimalSeparator) != 0) {
        result.text.prepend(u'-');
        ++result.cursor;
    }
    result.selectionStart = result.cursor;
    return result;
}

// A second separator only moves the caret behind the first; the first one keeps at most
// `decimals` characters after it.
NumEditText typedSeparator(const NumEditText &box, int decimals, QChar decimalSeparator)
{
    const qsizetype existing = box.text.indexOf(decimalSeparator);
    if (existing >= 0 && !wholeTextSelected(box)) {
        const int behind = int(existing) + 1;
        return {box.text, behind, behind, 0};
    }
    NumEditText result = withoutSelection(box);
    // "1234" with the caret at 1 and two decimals is cut to "123", then becomes "1,23"; later
    // digits are lost.
    result.text.truncate(result.cursor + decimals);
    return inserted(result, decimalSeparator);
}

// With all decimals typed, a digit after the separator pushes the last one out; at the very end
// there is nothing to push out and the digit is refused.
std::optional<NumEditText> typedDigit(const NumEditText &box, QChar digit, int decimals, QChar decimalSeparator)
{
    // One digit replaces at least one character, so this cannot add decimals and needs no limit
    // check.
    if (box.selectionLength > 0)
        return inserted(withoutSelection(box), digit);
    const qsizetype separator = box.text.indexOf(decimalSeparator);
    // A caret right before the separator still types into the whole part, which has no limit. With
    // two decimals, "12,50" and the caret at 3, typing 7 drops the 0 and gives "12,75".
    if (separator >= 0 && box.cursor > separator && digitsAfter(box.text, separator + 1) >= decimals) {
        if (box.cursor >= box.text.size())
            return std::nullopt;
        NumEditText result = box;
        result.text.chop(1);
        return inserted(result, digit);
    }
    return inserted(box, digit);
}

} // namespace

std::optional<NumEditText> numEditType(const NumEditText &box, QChar typed, int decimals, QChar decimalSeparator)
{
    if (typed == u',' || typed == u'.')
        typed = decimalSeparator;
    // A character before the minus would give a text like "7-12", which numEditValue no longer
    // reads as negative. A selection starting at 0 covers the minus and replaces it, so it is let
    // through.
    const bool negativeInFront = box.text.startsWith(u'-') && box.cursor == 0 && box.selectionLength == 0;
    if (negativeInFront && typed != u'-')
        return std::nullopt;
    if (typed == u'-')
        return toggledSign(box, decimalSeparator);
    if (typed == decimalSeparator)
        return decimals > 0 ? std::optional(typedSeparator(box, decimals, decimalSeparator)) : std::nullopt;
    // isDigit also accepts digits of other scripts; only ASCII ones are taken, as in numEditValue.
    if (typed.isDigit() && typed.unicode() < 128)
        return typedDigit(box, typed, decimals, decimalSeparator);
    return std::nullopt;
}

double numEditValue(const QString &text, QChar decimalSeparator)
{
    QString number;
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            number += u'.';
        }
    }
    // Covers an empty box and a lone "-" or separator, which occur in the middle of typing.
    if (number.isEmpty() || number == u".")
        return 0;
    const double magnitude = number.toDouble();
    return text.trimmed().startsWith(u'-') ? -magnitude : magnitude;
}

} // namespace framework
