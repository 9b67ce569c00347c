/*
 * Prepares search statements that carry ":name" parameters and column titles in double quotes. The
 * functions share no state: each scans the text by character, without parsing the SQL, and returns
 * a new text or list. Numbers end up inside the statement, while texts and dates travel beside it
 * as binds.
 */
#include "framework/SearchSql.h"

#include <cmath>

namespace framework {

namespace {

bool endsName(QChar c) { return c.isSpace() || c == u')' || c == u','; }

bool isNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// The first ":" + name standing as a whole name, without regard to case; -1 when there is none.
qsizetype firstToken(const QString &sql, const QString &name)
{
    // The colon is part of the token. Looking for COD in ":CODIGO = :COD", the first hit is
    // followed by a name character and is passed over, so the second is returned.
    const QString token = u':' + name;
    for (qsizetype at = sql.indexOf(token, 0, Qt::CaseInsensitive); at >= 0;
         at = sql.indexOf(token, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + token.size();
        if (after >= sql.size() || !isNameCharacter(sql[after]))
            return at;
    }
    return -1;
}

// However large the value; one that is no number at all (NaN, infinity) matches nothing.
QString wholeNumber(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("0");
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4. The 'f' format then avoids an exponent for large values.
    const double whole = std::nearbyint(value.toDouble());
    return std::isfinite(whole) ? QString::number(whole, 'f', 0) : QStringLiteral("NULL");
}

} // namespace

QStringList searchParamNames(const QString &sql)
{
    QStringList names;
    for (qsizetype at = sql.indexOf(u':'); at >= 0; at = sql.indexOf(u':', at + 1)) {
        qsizetype end = at + 1;
        while (end < sql.size() && !endsName(sql[end]))
            ++end;
        const QString name = sql.mid(at + 1, end - at - 1).trimmed();
        // The first spelling wins: ":Cod" followed by ":COD" lists only Cod.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

SearchStatement substituteSearchParams(const QString &sql, const std::vector<dataset::Param> &params)
{
    SearchStatement statement{sql, {}};
    int bound = 0;
    for (const dataset::Param &param : params) {
        if (!param.isBound())
            continue;
        QString replacement;
        switch (param.type()) {
        case dataset::Param::Type::Float:
        case dataset::Param::Type::Integer:
            replacement = wholeNumber(param.value());
            break;
        case dataset::Param::Type::Text:
        case dataset::Param::Type::DateTime: {
            // The names are numbered by count, so two text parameters never share a bind.
            const QString name = QStringLiteral("PESQUISA_VALOR_%1").arg(++bound);
            statement.binds.set(name, param.value());
            replacement = u':' + name;
            break;
        }
        case dataset::Param::Type::Unknown:
            // Moves on to the next parameter of the loop, leaving the token of this one in the
            // text.
            continue;
        }
        const qsizetype at = firstToken(statement.text, param.name());
        // The extra 1 covers the colon. The next parameter searches the text as changed here.
        if (at >= 0)
            statement.text.replace(at, param.name().size() + 1, replacement);
    }
    return statement;
}

TitledStatement extractTitles(const QString &sql)
{
    TitledStatement result;
    qsizetype from = 0;
    for (qsizetype open = sql.indexOf(u'"'); open >= 0; open = sql.indexOf(u'"', from)) {
        const qsizetype close = sql.indexOf(u'"', open + 1);
        // A quote without a partner is no title; the final append copies it with the rest of the
        // text.
        if (close < 0)
            break;
        const QString title = sql.mid(open + 1, close - open - 1);
        if (!result.titles.contains(title))
            result.titles << title;
        // Copies only what lies between titles: SELECT COD "Código", NOME "Nome" becomes SELECT
        // COD , NOME with both titles listed.
        result.sql += QStringView(sql).mid(from, open - from);
        from = close + 1;
    }
    result.sql += QStringView(sql).mid(from);
    return result;
}

QString selectAllFrom(const QString &sql) { return QStringLiteral("SELECT * FROM (%1) pesquisa").arg(sql); }

} // namespace framework
