#pragma once

#include <QString>

namespace dataset {
class Field;
}

namespace framework {

// The operators of the search dialog, in the order of its list ("Iniciado" is 1).
enum class TOperador { Iniciado = 1, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

// What the case options do to the word before filtering ("&Maiúsculas", "Mi&núsculas", "&Idêntico").
enum class SearchCase { Upper, Lower, Exact };

// The captions of the operator list, in order.
const QStringList &operatorCaptions();

// The dataset filter for a word typed in the search dialog over `field`; empty when the word is
// empty (no filter). Numeric columns compare for equality under the three text operators; a
// word that is not a number there matches no row. Text comparisons are case-sensitive.
QString searchFilter(const dataset::Field &field, TOperador op, const QString &word, SearchCase textCase);

} // namespace framework
