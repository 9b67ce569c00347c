/*
 * Sets which fields an update writes and which ones locate its row, by rewriting the provider
 * flags on a data set's fields.
 */
#include "dataset/UpdateFlags.h"

#include "dataset/DataSet.h"

namespace dataset {

void SetFlagKey(DataSet &dataSet, const QStringList &keys)
{
    // Called only for its refusal of an unknown name, which the loop below would silently skip.
    for (const QString &key : keys)
        dataSet.fieldByName(key);
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        Field &f = dataSet.field(i);
        if (keys.contains(f.fieldName(), Qt::CaseInsensitive))
            f.setProviderFlags(f.providerFlags() | ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
        else
            f.setProviderFlags(f.providerFlags() & ~ProviderFlags(ProviderFlag::InWhere));
    }
}

void SetFlagField(DataSet &dataSet, const QStringList &fields, ProviderFlags flags)
{
    // Resolving all the names first keeps a bad last name from leaving earlier fields changed.
    std::vector<Field *> found;
    for (const QString &name : fields)
        found.push_back(&dataSet.fieldByName(name));
    for (Field *f : found) {
        f->setProviderFlags(flags);
        f->setRequired(false);
    }
}

} // namespace dataset
