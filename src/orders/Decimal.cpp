/*
 * Does exact decimal arithmetic on a 128-bit integer coefficient and a count of decimal places.
 * Floats enter through their shortest decimal text, are rounded, added, multiplied or compared as
 * integers, and leave through decimal text again. Binary operations first bring both operands to a
 * common form, and results are stripped of trailing zeros so coefficients stay small. Sums,
 * products and comparisons that cannot fit throw std::overflow_error instead of wrapping. The two
 * global functions at the end wrap this round trip for callers that hold plain doubles.
 */
#include "orders/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace orders {

namespace {

using Int = __int128;

// Finer than any price, weight or quantity the module handles; a float's shortest decimal
// rarely needs more than 20 places for the values that reach the rules.
constexpr int maxScale = 30;
constexpr int maxPower = 38; // 10^38 still fits

// Expects n from 0 to maxPower; there is no check here, so callers test the range first where it
// can be exceeded.
Int power10(int n)
{
    Int p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Int magnitude(Int v) { return v < 0 ? -v : v; }

} // namespace

Decimal::Decimal(Int coefficient, int scale) : coefficient_(coefficient), scale_(scale) {}

Decimal Decimal::fromInteger(long long value) { return Decimal(value, 0); }

Decimal Decimal::fromDouble(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Infinity and NaN are also written as text without an error, so they must be refused before
    // the loop reads characters as digits.
    if (error != std::errc() || !std::isfinite(value))
        throw std::domain_error("not a finite number");

    const char *p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    Int coefficient = 0;
    int scale = 0;
    bool fraction = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            fraction = true;
            continue;
        }
        coefficient = coefficient * 10 + (*p - '0');
        if (fraction)
            ++scale;
    }
    // The exponent moves the point: "1.5e-07" gives coefficient 15 and scale 1, then scale 8,
    // which is 0.00000015.
    if (p != end)
        scale -= std::atoi(p + 1);
    // A negative scale means a whole number with trailing zeros, as in "1e+22"; the zeros go into
    // the coefficient because the other methods expect scale_ >= 0.
    if (scale < 0) {
        coefficient *= power10(-scale);
        scale = 0;
    }
    Decimal result(negative ? -coefficient : coefficient, 0);
    if (scale <= maxScale) {
        result.scale_ = scale;
        return result.normalized();
    }
    // A tiny value: keep what maxScale places hold.
    result.scale_ = scale;
    return result.rounded(maxScale, Rounding::HalfEven).normalized();
}

QString Decimal::toString() const
{
    const Int m = magnitude(coefficient_);
    std::string digits;
    for (Int v = m; v > 0; v /= 10)
        digits.insert(digits.begin(), char('0' + int(v % 10)));
    // Pads so that at least one digit stands before the point: coefficient 5 with scale 2 becomes
    // "005", then "0.05". Zero, which yields no digits above, becomes "0" the same way.
    if (digits.size() <= std::size_t(scale_))
        digits.insert(digits.begin(), std::size_t(scale_) + 1 - digits.size(), '0');
    if (scale_ > 0)
        digits.insert(digits.end() - scale_, '.');
    if (coefficient_ < 0)
        digits.insert(digits.begin(), '-');
    return QString::fromStdString(digits);
}

double Decimal::toDouble() const { return std::strtod(toString().toStdString().c_str(), nullptr); }

Decimal Decimal::normalized() const
{
    Decimal d = *this;
    while (d.scale_ > 0 && d.coefficient_ % 10 == 0) {
        d.coefficient_ /= 10;
        --d.scale_;
    }
    return d;
}

Decimal Decimal::withScale(int scale) const
{
    const int shift = scale - scale_;
    Int result = 0;
    // The shift is tested first because power10 itself would overflow beyond maxPower. A negative
    // shift would change the scale without changing the coefficient, and so alter the value.
    if (shift > maxPower || __builtin_mul_overflow(coefficient_, power10(shift), &result))
        throw std::overflow_error("decimal out of range");
    return Decimal(result, scale);
}

Decimal Decimal::rounded(int places, Rounding mode) const
{
    // Never pads: a value with fewer places than asked for keeps its own scale.
    if (places >= scale_)
        return *this;
    const int drop = scale_ - places;
    if (drop > maxPower)
        return Decimal(0, places); // far below half a unit of the last place kept
    const Int divisor = power10(drop);
    Int quotient = coefficient_ / divisor; // toward zero
    const Int remainder = magnitude(coefficient_ % divisor);
    const Int twice = remainder * 2;
    bool up = false;
    switch (mode) {
    case Rounding::TowardZero:
        break;
    case Rounding::HalfAway:
        up = twice >= divisor;
        break;
    case Rounding::HalfEven:
        // On an exact tie the quotient's last digit decides: 2.345 to two places leaves quotient
        // 234, even, so 2.34, while HalfAway gives 2.35.
        up = twice > divisor || (twice == divisor && quotient % 2 != 0);
        break;
    }
    // The sign comes from the coefficient, since the quotient of a value such as -0.5 is already 0
    // and has lost it.
    if (up)
        quotient += coefficient_ < 0 ? -1 : 1;
    return Decimal(quotient, places);
}

Decimal Decimal::truncated(int places) const { return rounded(places, Rounding::TowardZero); }
Decimal Decimal::roundedHalfEven(int places) const { return rounded(places, Rounding::HalfEven); }
Decimal Decimal::roundedHalfAway(int places) const { return rounded(places, Rounding::HalfAway); }

Decimal operator+(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.scale_, b.scale_);
    Decimal::Int sum = 0;
    if (__builtin_add_overflow(a.withScale(scale).coefficient_, b.withScale(scale).coefficient_, &sum))
        throw std::overflow_error("decimal out of range");
    return Decimal(sum, scale).normalized();
}

Decimal operator-(const Decimal &a, const Decimal &b) { return a + Decimal(-b.coefficient_, b.scale_); }

Decimal operator*(const Decimal &a, const Decimal &b)
{
    Decimal x = a.normalized();
    Decimal y = b.normalized();
    Decimal::Int product = 0;
    // Values the module multiplies (price x quantity x weight) fit exactly; only absurdly long
    // decimals give up their last places here.
    while (__builtin_mul_overflow(x.coefficient_, y.coefficient_, &product) || x.scale_ + y.scale_ > maxScale) {
        Decimal &longer = x.scale_ >= y.scale_ ? x : y;
        if (longer.scale_ == 0)
            throw std::overflow_error("decimal out of range");
        longer = longer.roundedHalfEven(longer.scale_ - 1);
    }
    return Decimal(product, x.scale_ + y.scale_).normalized();
}

// Compares at the larger scale, so 1.5 and 1.50 are equal. Aligning can overflow, so comparing a
// huge value with one of many decimals may throw.
std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.scale_, b.scale_);
    const Decimal::Int x = a.withScale(scale).coefficient_;
    const Decimal::Int y = b.withScale(scale).coefficient_;
    return x < y ? std::strong_ordering::less : x > y ? std::strong_ordering::greater : std::strong_ordering::equal;
}

} // namespace orders

double TruncarDecimais(double VR, int casas) { return orders::Decimal::fromDouble(VR).truncated(casas).toDouble(); }

// Takes the places first, the reverse of TruncarDecimais. Ties go to even: 2.5 to 0 places gives
// 2, and 3.5 gives 4.
double arredondaValor(int casas, double x) { return orders::Decimal::fromDouble(x).roundedHalfEven(casas).toDouble(); }
