#pragma once

#include <QString>

namespace framework {

// Brazilian taxpayer numbers as typed in a box: only digits, blanks, "." and "-" (and "/" for a
// CNPJ); an empty text passes; otherwise 11 (CPF) or 14 (CNPJ) digits whose two check digits
// follow the federal revenue's modulus-11 rule.
bool cpfValido(const QString &text);
bool cnpjValido(const QString &text);

} // namespace framework
