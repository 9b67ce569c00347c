/*
 * Builds the linked objects of a dataset chain from a definition and refreshes them. newChain
 * connects query, provider, cache and optional binding point, then leaves the field settings to a
 * hook that runs when the cache opens. reopen closes, sets parameters and opens, so that hook runs
 * again on each refresh.
 */
#include "data/DataSetChain.h"

#include "data/ReconcileHook.h"
#include "dataset/UpdateFlags.h"

namespace data {

dataset::Query *newQuery(db::Connection &connection, const StatementDefinition &definition, QObject *owner)
{
    auto *query = new dataset::Query(connection, definition.name, owner);
    query->setSql(definition.sql);
    for (const ParamDefinition &p : definition.params) {
        dataset::Param &param = query->paramByName(p.name);
        param.setDataType(p.type);
        param.clear();
    }
    return query;
}

void setMasks(dataset::DataSet &dataSet, const std::vector<MaskDefinition> &masks)
{
    for (const MaskDefinition &m : masks)
        for (const QString &name : m.fields)
            dataSet.fieldByName(name).setDisplayFormat(m.mask);
}

Chain newChain(db::Connection &connection, const ChainDefinition &definition, QObject *owner)
{
    Chain chain;
    chain.query = newQuery(connection, definition.statement, owner);
    chain.provider = new dataset::Provider(*chain.query, definition.provider, owner);
    chain.cache = new dataset::ClientDataSet(*chain.provider, definition.cache, owner);
    if (!definition.source.isEmpty())
        chain.source = new dataset::DataSource(*chain.cache, definition.source, owner);

    // The lambda captures copies because the definition may be gone by the time the cache opens.
    chain.cache->afterOpen.attach([masks = definition.masks, required = definition.required,
                                   update = definition.update](dataset::DataSet &cache) {
        setMasks(cache, masks);
        for (const QString &name : required)
            cache.fieldByName(name).setRequired(true);
        if (update && !update->key.isEmpty()) {
            dataset::SetFlagKey(cache, {update->key});
            dataset::SetFlagField(cache, update->neverWritten, {});
        }
    });

    // Without an update definition the cache gets no target table, no automatic apply and no
    // reconcile hook.
    if (definition.update) {
        chain.provider->getTableName = [table = definition.update->table](dataset::Provider &) { return table; };
        chain.cache->setAutoApply(true);
        attachReconcileHook(*chain.cache);
    }
    return chain;
}

void reopen(dataset::DataSet &dataSet, dataset::Query &query, ParamValues values)
{
    // Parameters are set while the dataset is closed, so the open runs with them; those not listed
    // in values are left untouched.
    dataSet.close();
    for (const auto &[name, value] : values)
        query.paramByName(QLatin1String(name)).setValue(value);
    dataSet.open();
}

} // namespace data
