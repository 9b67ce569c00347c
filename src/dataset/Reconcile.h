#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace dataset {

class ClientDataSet;
class DataSet;

enum class UpdateKind { Modify, Insert, Delete };

// What a reconcile handler decides about a change the server refused:
//   Skip     keep the change pending, as it is, for a later apply
//   Abort    keep it and every change not tried yet pending, and stop applying
//   Merge    take the server's row and lay the fields this change modified over it; the change
//            stays pending against the server's row (a modified row only; otherwise as Skip)
//   Correct  keep the change pending with the values the handler corrected (setNewValue)
//   Cancel   undo the change in the cache: the row returns to what the server had
//   Refresh  undo the change and read the row again from the server (gone there: gone here)
enum class ReconcileAction { Skip, Abort, Merge, Correct, Cancel, Refresh };

// One refused change, as reconcile handlers and the update-error dialog see it. Values are by
// field index of the dataset.
class ReconcileError {
public:
    using ServerRow = std::optional<std::vector<QVariant>>;

    ReconcileError(const DataSet &dataSet, const QString &message, UpdateKind kind, std::vector<QVariant> newValues,
                   std::vector<QVariant> oldValues, std::function<ServerRow()> readServerRow);

    const QString &message() const { return message_; }
    UpdateKind updateKind() const { return kind_; }

    // The value the change wanted to write, and the value the server had when the row was read
    // (null for an insert).
    const QVariant &newValue(int field) const { return newValues_[field]; }
    const QVariant &oldValue(int field) const { return oldValues_[field]; }
    bool isModified(int field) const;
    // A corrected value, kept when the handler answers Correct; throws when it does not fit the field.
    void setNewValue(int field, const QVariant &value);
    const std::vector<QVariant> &newValues() const { return newValues_; }

    // The row as the server has it now, read on first use; nullopt when the server has no such
    // row. Fields that are not columns of the target table hold an invalid QVariant.
    const ServerRow &serverRow() const;

private:
    const DataSet &dataSet_;
    QString message_;
    UpdateKind kind_;
    std::vector<QVariant> newValues_;
    std::vector<QVariant> oldValues_;
    std::function<ServerRow()> readServerRow_;
    mutable std::optional<ServerRow> serverRow_;
};

// What answers a refused change when the dataset has no reconcile handler of its own. The
// form layer installs the update-error dialog here; tests install scripted answers.
using ReconcileHandler = std::function<ReconcileAction(ClientDataSet &, ReconcileError &, UpdateKind)>;
void setDefaultReconcileHandler(ReconcileHandler handler);
const ReconcileHandler &defaultReconcileHandler();

} // namespace dataset
