#pragma once

#include <QString>

namespace dataset {

// A numeric display mask as the screens write them ("#,###,###,##0.00", ",0.000", "##,###,##0.##"):
// "0" is a digit always shown, "#" a digit shown when significant, a "," anywhere before the
// decimal point asks for thousands grouping (in threes, wherever the commas stand), "." starts the
// decimals. Text before the first and after the last digit placeholder is kept as written.
// Values are shown the Brazilian way: "." between thousands, "," before the decimals.
class NumberFormat {
public:
    // The general form used without a mask: up to 15 significant digits, no grouping.
    NumberFormat() = default;
    static NumberFormat parse(const QString &mask);

    // Rounded half away from zero on the value's 15-digit decimal form, so 2.675 shows as 2,68.
    QString format(double value) const;

private:
    QString prefix_;
    QString suffix_;
    int minIntegerDigits_ = 1;
    int minDecimals_ = 0;
    int maxDecimals_ = -1; // -1: the general form
    bool grouping_ = false;
};

} // namespace dataset
