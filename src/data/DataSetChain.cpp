#include "data/DataSetChain.h"

#include "data/ReconcileHook.h"
#include "dataset/UpdateFlags.h"

namespace data {

dataset::Query *newQuery(db::Connection &connection, const StatementSpec &spec, QObject *owner)
{
    auto *query = new dataset::Query(connection, spec.name, owner);
    query->setSql(spec.sql);
    for (const ParamSpec &p : spec.params) {
        dataset::Param &param = query->paramByName(p.name);
        param.setDataType(p.type);
        param.clear();
    }
    return query;
}

void setMasks(dataset::DataSet &dataSet, const std::vector<MaskSpec> &masks)
{
    for (const MaskSpec &m : masks)
        for (const QString &name : m.fields)
            dataSet.fieldByName(name).setDisplayFormat(m.mask);
}

Chain newChain(db::Connection &connection, const ChainSpec &spec, QObject *owner)
{
    Chain chain;
    chain.query = newQuery(connection, spec.statement, owner);
    chain.provider = new dataset::Provider(*chain.query, spec.provider, owner);
    chain.cache = new dataset::ClientDataSet(*chain.provider, spec.cache, owner);
    if (!spec.source.isEmpty())
        chain.source = new dataset::DataSource(*chain.cache, spec.source, owner);

    chain.cache->afterOpen.attach([masks = spec.masks, required = spec.required,
                                   update = spec.update](dataset::DataSet &cache) {
        setMasks(cache, masks);
        for (const QString &name : required)
            cache.fieldByName(name).setRequired(true);
        if (update && !update->key.isEmpty()) {
            dataset::SetFlagKey(cache, {update->key});
            dataset::SetFlagField(cache, update->neverWritten, {});
        }
    });

    if (spec.update) {
        chain.provider->getTableName = [table = spec.update->table](dataset::Provider &) { return table; };
        chain.cache->setAutoApply(true);
        attachReconcileHook(*chain.cache);
    }
    return chain;
}

} // namespace data
