#pragma once

#include <QString>
#include <compare>

namespace orders {

// A decimal number held exactly (coefficient x 10^-scale). Prices and quantities reach the module
// as 64-bit floats; read through fromDouble they become the decimal the database stored (the
// shortest decimal that reads back as the same float), so that truncating 19.99 to four places
// gives 19.9900, not the 19.9899 of the float just below it.
class Decimal {
public:
    Decimal() = default;
    static Decimal fromDouble(double value);
    static Decimal fromInteger(long long value);

    // The float nearest this value.
    double toDouble() const;

    // To `places` decimals: toward zero, halves to the even neighbour, halves away from zero.
    Decimal truncated(int places) const;
    Decimal roundedHalfEven(int places) const;
    Decimal roundedHalfAway(int places) const;

    bool isZero() const { return coefficient_ == 0; }
    int scale() const { return scale_; }

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) { return (a <=> b) == 0; }

    // Plain digits with "." before the decimals, as many as the value has ("19.99", "-0.5").
    QString toString() const;

private:
    using Int = __int128;
    enum class Rounding { TowardZero, HalfEven, HalfAway };

    Decimal(Int coefficient, int scale);
    Decimal rounded(int places, Rounding mode) const;
    Decimal normalized() const; // without trailing zero decimals
    Decimal withScale(int scale) const; // scale >= scale_

    Int coefficient_ = 0;
    int scale_ = 0;
};

} // namespace orders

// The module's decimal routines over 64-bit floats, computed on the exact decimals: the float
// nearest `VR` truncated to `casas` places, and nearest `x` rounded to `casas` places with halves
// to even.
double TruncarDecimais(double VR, int casas);
double arredondaValor(int casas, double x);
