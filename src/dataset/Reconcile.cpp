/*
 * Carries one refused change to the handler that decides on it, and keeps the one handler
 * installed as default for the whole process.
 */
#include "dataset/Reconcile.h"

#include "dataset/DataSet.h"
#include "dataset/Value.h"

namespace dataset {

namespace {

ReconcileHandler &installedHandler()
{
    // Built on first use, so installing a handler works even during static initialization; it
    // stays empty until then.
    static ReconcileHandler handler;
    return handler;
}

} // namespace

ReconcileError::ReconcileError(const DataSet &dataSet, const QString &message, UpdateKind kind,
                               std::vector<QVariant> newValues, std::vector<QVariant> oldValues,
                               std::function<ServerRow()> readServerRow)
    : dataSet_(dataSet), message_(message), kind_(kind), newValues_(std::move(newValues)),
      oldValues_(std::move(oldValues)), readServerRow_(std::move(readServerRow))
{
}

bool ReconcileError::isModified(int field) const
{
    switch (kind_) {
    // An insert has no old values to compare with, so every field that is not null counts as
    // modified.
    case UpdateKind::Insert: return !newValues_[field].isNull();
    case UpdateKind::Modify: return !sameValue(newValues_[field], oldValues_[field]);
    case UpdateKind::Delete: return false;
    }
    return false;
}

void ReconcileError::setNewValue(int field, const QVariant &value)
{
    // The conversion runs first; when it throws, the earlier value stays.
    newValues_[field] = dataSet_.field(field).coerce(value);
}

const ReconcileError::ServerRow &ReconcileError::serverRow() const
{
    // The outer optional means "not asked yet", the inner one "no such row", so a missing row is
    // remembered too and not read twice.
    if (!serverRow_)
        serverRow_ = readServerRow_();
    return *serverRow_;
}

void setDefaultReconcileHandler(ReconcileHandler handler) { installedHandler() = std::move(handler); }

const ReconcileHandler &defaultReconcileHandler() { return installedHandler(); }

} // namespace dataset
