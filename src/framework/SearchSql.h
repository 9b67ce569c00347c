#pragma once

#include "dataset/Param.h"
#include "db/Params.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace framework {

// The parameters of a search statement, in order, each once: every colon starts a name that
// runs to the next blank, line break, ")" or "," (or the end of the text).
QStringList searchParamNames(const QString &sql);

// A search statement ready to run: its text and the values bound to it.
struct SearchStatement {
    QString text;
    db::Params binds;
};

// Puts each parameter that has a value at the first occurrence of ":" + its name (any case,
// the whole name only). Numbers are written as whole numbers; texts and dates are bound to the
// statement under a name of their own, so that no value can change what the statement does.
// Later occurrences and parameters without a value stay as they are.
SearchStatement substituteSearchParams(const QString &sql, const std::vector<dataset::Param> &params);

// Column titles: every text between double quotes, once each in order of first appearance, and
// the statement without them (quotes included).
struct TitledStatement {
    QString sql;
    QStringList titles;
};
TitledStatement extractTitles(const QString &sql);

// "SELECT * FROM (" + sql + ")" with the alias the server wants for a subquery.
QString selectAllFrom(const QString &sql);

} // namespace framework
