#pragma once

#include "dataset/Hook.h"
#include "dataset/Reconcile.h"
#include "dataset/Row.h"
#include "dataset/TableInfo.h"

#include <QObject>
#include <functional>
#include <optional>

namespace dataset {

class ClientDataSet;
class Query;

// Packages a statement's rows for a cache and, for an editable chain, writes the cache's changes
// back to one target table named by getTableName. Rows are found by the key fields alone
// (where-key-only); only fields that are columns of the target table and keep the in-update
// flag are written, and an update writes only the fields that changed.
class Provider : public QObject {
    Q_OBJECT
public:
    explicit Provider(QObject *parent = nullptr);
    Provider(Query &query, const QString &name, QObject *parent = nullptr);

    Query *dataSet() const { return query_; }
    void setDataSet(Query *query) { query_ = query; }

    // The one table changes are written to ("ZELTA_VEN.PEDIDO"), whatever the statement joins.
    // Without it the chain is read-only.
    std::function<QString(Provider &)> getTableName;
    // Runs before each change is applied, e.g. to mark the key (SetFlagKey).
    Hook<Provider &, ClientDataSet &, UpdateKind> beforeUpdateRecord;

    // For the cache.
    RowSet fetch();
    // Marks as required the fields that are NOT NULL columns without default of the target table.
    void markRequiredFields(ClientDataSet &cache);
    // Writes one pending change of `row`; throws db::Error or Error when it is refused. An update
    // or delete whose key finds no row or several rows changes nothing and is refused.
    void apply(ClientDataSet &cache, const Row &row, UpdateKind kind);
    // The target table's row with the key `row` was read with, by field index of the cache.
    ReconcileError::ServerRow readServerRow(ClientDataSet &cache, const Row &row);

private:
    const TableInfo &table();
    QString missingRowMessage(ClientDataSet &cache, const Row &row);
    QString requireTableName();

    Query *query_ = nullptr;
    QString tableName_;
    std::optional<TableInfo> table_; // catalog of tableName_, read once
};

} // namespace dataset
