/*
 * Turns a double into display text by way of decimal digits, so that rounding and zero trimming
 * work on what a reader would see and not on the binary value. parse reads a mask once into
 * prefix, suffix, digit limits and grouping. format then breaks the magnitude into digits, rounds
 * them to the mask's decimals and writes integer part and decimals around the mask's texts. A
 * negative maxDecimals_, as in a default-constructed format, selects the general form, which skips
 * the rounding and takes its decimals from the value.
 */
#include "dataset/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace dataset {

namespace {

// |value| as significant digits d1 d2 ... dn with value = 0.d1d2...dn x 10^exponent.
struct Decimal {
    char digits[20];
    int count = 0;
    int exponent = 0;
};

// Expects a finite magnitude without sign. 1234.5 prints as 1.23450000000000e+03 and becomes the
// digits 12345 with exponent 4, that is 0.12345 x 10^4. Zero has no digits at all, so a count of 0
// is the test for zero elsewhere.
Decimal toDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0)
        return d;
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14).ptr;
    // "d.ddddddddddddde+XX"
    d.digits[d.count++] = buffer[0];
    const char *p = buffer + 2;
    for (; p < end && *p != 'e'; ++p)
        d.digits[d.count++] = *p;
    int e = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over. The exponent
    // then grows by one because the point moves from behind the first digit to before it.
    std::from_chars(p + 1 + (p[1] == '+'), end, e);
    d.exponent = e + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

// Keeps the digits up to `decimals` places after the point, rounding half away from zero.
void roundTo(Decimal &d, int decimals)
{
    // The number of digits that survive: 2.675 at two decimals has exponent 1, so 3 of 2675 stay
    // and the dropped 5 lifts them to 268.
    const int keep = d.exponent + decimals;
    if (keep >= d.count)
        return;
    // The first digit lies beyond the place that decides the rounding, as 0.004 at one decimal, so
    // the result is zero.
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = d.count - 1;
        while (i >= 0 && d.digits[i] == '9')
            --i;
        // No digit could take the carry: 9.99 at one decimal turns from 99 into 1 with exponent 2,
        // that is 10. The same branch serves when no digit is kept, as 0.06 at one decimal, which
        // becomes 0.1.
        if (i < 0) {
            d.digits[0] = '1';
            d.count = 1;
            d.exponent += 1;
        } else {
            ++d.digits[i];
            d.count = i + 1;
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

char digitAt(const Decimal &d, int position) // position 0 = first digit of the integer part
{
    // Positions outside the stored digits read as zero on both sides: leading padding before the
    // first, stripped zeros after the last.
    return position >= 0 && position < d.count ? d.digits[position] : '0';
}

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

} // namespace

NumberFormat NumberFormat::parse(const QString &mask)
{
    NumberFormat f;
    f.maxDecimals_ = 0;
    f.minIntegerDigits_ = 0;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (isPlaceholder(mask[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        f.prefix_ = mask;
        return f;
    }
    // A point or comma just before the first placeholder belongs to the number (",0.00").
    while (first > 0 && (mask[first - 1] == u',' || mask[first - 1] == u'.'))
        --first;
    f.prefix_ = mask.left(first);
    f.suffix_ = mask.mid(last + 1);
    const QString body = mask.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QString integer = point < 0 ? body : body.left(point);
    f.grouping_ = integer.contains(u',');
    // Counts placeholders from the first "0" on, commas left out: "#,##0" asks for one digit,
    // "0,000" for four.
    const qsizetype firstZero = integer.indexOf(u'0');
    if (firstZero >= 0)
        for (qsizetype i = firstZero; i < integer.size(); ++i)
            f.minIntegerDigits_ += isPlaceholder(integer[i]) ? 1 : 0;
    if (point >= 0) {
        int position = 0;
        for (qsizetype i = point + 1; i < body.size(); ++i) {
            if (!isPlaceholder(body[i]))
                continue;
            // The last "0" sets the minimum and the last placeholder the maximum, so "0.0#" shows
            // one or two decimals.
            ++position;
            if (body[i] == u'0')
                f.minDecimals_ = position;
        }
        f.maxDecimals_ = position;
    }
    return f;
}

QString NumberFormat::format(double value) const
{
    if (!std::isfinite(value))
        return QString();
    Decimal d = toDecimal(std::fabs(value));
    int maxDecimals = maxDecimals_;
    int minIntegerDigits = minIntegerDigits_;
    if (maxDecimals < 0) {
        if (d.count > 0 && (d.exponent > 15 || d.exponent < -4)) {
            // Far from one: mantissa and exponent, as 1,5E-7.
            QString text = value < 0 ? QStringLiteral("-") : QString();
            text += QLatin1Char(d.digits[0]);
            if (d.count > 1)
                text += u',' + QString::fromLatin1(d.digits + 1, d.count - 1);
            return text + u'E' + QString::number(d.exponent - 1);
        }
        // 1234.5 has 5 digits and exponent 4, hence one decimal; 1200 has 2 digits and exponent 4,
        // and the negative result is held at 0.
        maxDecimals = qMax(0, d.count - d.exponent);
        minIntegerDigits = 1;
    } else {
        roundTo(d, maxDecimals);
    }

    // As long as the mask asks for: its placeholders, not a fixed buffer, bound the text.
    std::string digits;
    // Tested after rounding, so -0.004 at two decimals shows as 0,00 without a sign.
    if (value < 0 && d.count > 0)
        digits += '-';
    const int integerDigits = qMax(d.exponent, minIntegerDigits);
    for (int i = 0; i < integerDigits; ++i) {
        // A value shorter than the minimum starts at a negative position, which reads as zero: 42
        // with five digits asked for gives 00042.
        digits += digitAt(d, d.exponent - integerDigits + i);
        const int left = integerDigits - i - 1;
        if (grouping_ && left > 0 && left % 3 == 0)
            digits += '.';
    }
    int decimals = maxDecimals;
    // Drops trailing zeros but stops at the mask's minimum: 1.5 under "0.0##" goes from three
    // decimals to one.
    while (decimals > minDecimals_ && digitAt(d, d.exponent + decimals - 1) == '0')
        --decimals;
    if (decimals > 0) {
        digits += ',';
        for (int i = 0; i < decimals; ++i)
            digits += digitAt(d, d.exponent + i);
    }
    return prefix_ + QString::fromStdString(digits) + suffix_;
}

} // namespace dataset
