/*
 * Validates CPF and CNPJ numbers by extracting the digits, checking their count, and recomputing
 * the last two from weighted sums.
 */
#include "framework/DocumentNumbers.h"

#include <QList>
#include <optional>

namespace framework {

namespace {

// The digits of the text, or nothing when it holds a character outside digits and `allowed`.
std::optional<QList<int>> digitsOf(const QString &text, const QString &allowed)
{
    QList<int> digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits << c.digitValue();
        else if (!allowed.contains(c))
            return std::nullopt;
    }
    return digits;
}

// Reads one digit per weight, so digits must be at least as long as weights. A sum of 162 leaves 8
// modulo 11 and gives 3; a rest of 0 or 1 gives 0.
int checkDigit(const QList<int> &digits, const QList<int> &weights)
{
    int sum = 0;
    for (int i = 0; i < weights.size(); ++i)
        sum += digits[i] * weights[i];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

bool valid(const QString &text, const QString &allowed, int length, const QList<int> &firstWeights,
           const QList<int> &secondWeights)
{
    if (text.isEmpty())
        return true;
    const auto digits = digitsOf(text, allowed);
    if (!digits || digits->size() != length)
        return false;
    // The second weight list is one longer than the first, so its sum includes the first check
    // digit.
    return checkDigit(*digits, firstWeights) == digits->at(length - 2)
           && checkDigit(*digits, secondWeights) == digits->at(length - 1);
}

} // namespace

bool cpfValido(const QString &text)
{
    return valid(text, QStringLiteral(" .-"), 11, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool cnpjValido(const QString &text)
{
    return valid(text, QStringLiteral(" .-/"), 14, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                 {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

} // namespace framework
