#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Param.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"

#include <QStringList>
#include <initializer_list>
#include <utility>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace data {

struct ParamDefinition {
    QString name;
    dataset::Param::Type type = dataset::Param::Type::Float;
};

// One display mask for several columns.
struct MaskDefinition {
    QStringList fields;
    QString mask;
};

// Where an editable chain writes: one target table, rows located by one key column, and the
// columns of that table the chain never writes.
struct UpdateDefinition {
    QString table;
    QString key; // empty: the chain locates no row (it writes nothing through its key)
    QStringList neverWritten;
};

// A statement with its parameters, typed and null until a screen sets them.
struct StatementDefinition {
    QString name;
    QString sql;
    std::vector<ParamDefinition> params;
};

// The four objects of a chain sharing a name stem: statement, provider, cache, binding point.
struct ChainDefinition {
    StatementDefinition statement;
    QString provider;
    QString cache;
    QString source;        // empty: the chain has no binding point
    std::vector<MaskDefinition> masks;
    QStringList required;  // besides the target table's own NOT NULL columns
    std::optional<UpdateDefinition> update;
};

struct Chain {
    dataset::Query *query = nullptr;
    dataset::Provider *provider = nullptr;
    dataset::ClientDataSet *cache = nullptr;
    dataset::DataSource *source = nullptr;

    // Hands the four objects to a screen's members of the same names.
    void into(dataset::Query *&q, dataset::Provider *&p, dataset::ClientDataSet *&c, dataset::DataSource *&s) const
    {
        q = query;
        p = provider;
        c = cache;
        s = source;
    }
};

dataset::Query *newQuery(db::Connection &connection, const StatementDefinition &definition, QObject *owner);

// Builds the chain closed. When the cache opens it takes its masks and, for an editable chain,
// its key and never-written columns; an editable chain applies its change log after every post
// and delete and hands refused changes to the update-error dialog.
Chain newChain(db::Connection &connection, const ChainDefinition &definition, QObject *owner);

// Closes `dataSet` (a cache, or the query itself), gives its statement the parameters and opens it
// again: how screens refresh a dataset.
using ParamValues = std::initializer_list<std::pair<const char *, QVariant>>;
void reopen(dataset::DataSet &dataSet, dataset::Query &query, ParamValues values);
inline void reopen(dataset::Query &query, ParamValues values) { reopen(query, query, values); }

// Gives `mask` to each of `fields` of an open dataset (names without regard to case).
void setMasks(dataset::DataSet &dataSet, const std::vector<MaskDefinition> &masks);

} // namespace data
