#pragma once

namespace dataset {
class ClientDataSet;
}

namespace data {

// The reconcile hook of an editable cache: a change the server refused goes to the update-error
// dialog with the dataset, the update kind and the error, and the dialog's answer decides what the
// cache keeps.
void attachReconcileHook(dataset::ClientDataSet &cache);

} // namespace data
