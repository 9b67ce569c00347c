/*
 * Builds the filter text for a word typed in a search. searchFilter() first applies the case
 * option, then takes one of three routes: equality with a parsed number, LIKE with the % placed by
 * the operator, or a plain comparison.
 */
#include "framework/SearchFilter.h"

#include "dataset/Field.h"
#include "dataset/Value.h"

#include <QStringList>

namespace framework {

namespace {

QString fieldReference(const dataset::Field &field) { return u'[' + field.fieldName() + u']'; }

// Quotes inside the text are doubled so that they do not end the literal: d'água becomes
// 'd''água'. The parameter is a copy, so the caller's text is left alone.
QString quoted(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; }

// No value is both null and not null, so the filter stays valid but selects no row.
QString matchesNothing(const QString &field) { return field + QStringLiteral(" IS NULL AND ") + field + QStringLiteral(" IS NOT NULL"); }

} // namespace

const QStringList &operatorCaptions()
{
    static const QStringList captions{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                      QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
                                      QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return captions;
}

QString searchFilter(const dataset::Field &field, TOperador op, const QString &typed, SearchCase textCase)
{
    const QString word = textCase == SearchCase::Upper ? typed.toUpper()
                         : textCase == SearchCase::Lower ? typed.toLower()
                                                         : typed;
    if (word.isEmpty())
        return {};
    const QString name = fieldReference(field);
    const bool textOperator = op == TOperador::Iniciado || op == TOperador::Finalizado || op == TOperador::Contendo;
    if (field.isNumeric() && textOperator) {
        double number = 0;
        const QVariant read = dataset::convertTo(db::FieldType::Float, word.trimmed());
        if (!read.isValid() || !dataset::numberOf(read, number))
            return matchesNothing(name);
        // Seventeen significant digits are enough for a double to read back as the same value, and
        // QString::number() writes a point whatever the locale.
        return name + QStringLiteral(" = ") + QString::number(number, 'g', 17);
    }
    const QString w = word.trimmed();
    switch (op) {
    case TOperador::Contendo: return name + QStringLiteral(" LIKE ") + quoted(u'%' + w + u'%');
    case TOperador::Iniciado: return name + QStringLiteral(" LIKE ") + quoted(w + u'%');
    case TOperador::Finalizado: return name + QStringLiteral(" LIKE ") + quoted(u'%' + w);
    // The captions double as the filter's symbols, found by position: Igual is 4, so index 3 gives
    // "=". Reordering either the enum or the list breaks this.
    default: return name + u' ' + operatorCaptions().at(int(op) - 1) + u' ' + quoted(w);
    }
}

} // namespace framework
