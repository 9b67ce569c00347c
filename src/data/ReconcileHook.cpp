/*
 * Connects a cache's reconcileError hook to the shared update-error dialog.
 */
#include "data/ReconcileHook.h"

#include "dataset/ClientDataSet.h"
#include "framework/ReconcileErrorForm.h"

namespace data {

void attachReconcileHook(dataset::ClientDataSet &cache)
{
    cache.reconcileError.attach([](dataset::ClientDataSet &dataSet, dataset::ReconcileError &error,
                                   dataset::UpdateKind kind, dataset::ReconcileAction &action) {
        // The answer reaches the cache only through this reference parameter.
        action = HandleReconcileError(dataSet, error, kind);
    });
}

} // namespace data
