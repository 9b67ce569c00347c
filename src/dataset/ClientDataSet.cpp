/*
 * Logs edits to an in-memory rowset and writes them back through the provider. insert, append and
 * edit start work on a row; post checks it and puts it in changes_, while deleteRecord moves the
 * row out of the store into deleted_, which then owns it. applyUpdates walks the log and either
 * settles a change or hands the refusal to reconcile. changes_ holds bare pointers, so a row has
 * to leave the log when it is destroyed. Undoing and reconciling alter the stored rows inside
 * restructure, which rebuilds the filtered view afterwards.
 */
#include "dataset/ClientDataSet.h"

#include "dataset/Error.h"
#include "dataset/Provider.h"
#include "dataset/Value.h"
#include "db/Error.h"

#include <algorithm>

namespace dataset {

namespace {

UpdateKind kindOf(RowChange change)
{
    switch (change) {
    case RowChange::Inserted: return UpdateKind::Insert;
    case RowChange::Deleted: return UpdateKind::Delete;
    default: return UpdateKind::Modify;
    }
}

// Destroys `row` along with its slot, so the caller must not use the pointer afterwards. The row
// has to be one of `rows`.
void eraseRow(std::vector<std::unique_ptr<Row>> &rows, const Row *row)
{
    rows.erase(std::find_if(rows.begin(), rows.end(), [row](const auto &r) { return r.get() == row; }));
}

} // namespace

ClientDataSet::ClientDataSet(QObject *parent) : DataSet(parent) {}

ClientDataSet::ClientDataSet(Provider &provider, const QString &name, QObject *parent)
    : DataSet(parent), provider_(&provider)
{
    setObjectName(name);
}

RowSet ClientDataSet::fetch()
{
    if (!provider_)
        throw Error(QStringLiteral("%1: nenhum provedor ligado ao conjunto de dados.").arg(describe()));
    return provider_->fetch();
}

void ClientDataSet::prepareFields()
{
    if (provider_)
        provider_->markRequiredFields(*this);
}

void ClientDataSet::checkBrowseMode()
{
    // An exception from post passes through here, so the move, filter or insert that asked for it
    // does not happen.
    if (state() == DataSetState::Edit || state() == DataSetState::Insert)
        post();
}

void ClientDataSet::discardPending()
{
    editBackup_.clear();
    changes_.clear();
    deleted_.clear();
}

void ClientDataSet::insert() { newRow(false); }
void ClientDataSet::append() { newRow(true); }

void ClientDataSet::newRow(bool atEnd)
{
    checkActive();
    checkBrowseMode();
    auto row = std::make_unique<Row>(std::size_t(fieldCount()));
    // Typed nulls rather than invalid variants, so a cell knows its column's type before anything
    // is entered.
    for (int i = 0; i < fieldCount(); ++i)
        row->values[std::size_t(i)] = QVariant(db::metaTypeOf(field(i).dataType()));
    // Decided after checkBrowseMode, because posting the previous edit may hide a row or empty the
    // view. Store and view positions differ when the filter hides rows: with the current row at
    // store 4 and view 1, the new row goes in at 4 and 1.
    if (atEnd || isEmpty())
        insertRow(std::move(row), storedRowCount(), recordCount());
    else
        insertRow(std::move(row), storeIndexOf(currentRowData()), currentRow());
    setState(DataSetState::Insert);
    afterInsert(*this);
    fireAfterScroll();
}

void ClientDataSet::edit()
{
    checkActive();
    // A second call must not take a new backup, or cancel would go back to half-edited values.
    if (state() == DataSetState::Edit || state() == DataSetState::Insert)
        return;
    if (isEmpty())
        throw Error(QStringLiteral("%1: não há registro para editar.").arg(describe()));
    editBackup_ = currentRowData()->values;
    setState(DataSetState::Edit);
}

QVariant ClientDataSet::oldValue(int field) const
{
    return state() == DataSetState::Edit && field >= 0 && field < int(editBackup_.size()) ? editBackup_[field] : QVariant();
}

void ClientDataSet::checkRequired() const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i).required() && field(i).isNull())
            throw Error(QStringLiteral("%1: o campo %2 precisa ter um valor.").arg(describe(), field(i).fieldName()));
}

void ClientDataSet::post()
{
    if (state() != DataSetState::Edit && state() != DataSetState::Insert)
        throw Error(QStringLiteral("%1: o conjunto de dados não está em edição nem em inserção.").arg(describe()));
    // Both hooks run before the required check, so a handler can still fill in a required field.
    // An exception from any of the three leaves the state and editBackup_ alone, and cancel still
    // works.
    updateRecord(*this);
    beforePost(*this);
    checkRequired();
    Row *row = currentRowData();
    // A row enters the log once. Later edits leave its entry and `original` alone: a value read as
    // 10, posted as 12 and then as 15, is still logged against 10. An edit that changed no value
    // is not logged.
    if (state() == DataSetState::Insert) {
        row->change = RowChange::Inserted;
        changes_.push_back(row);
    } else if (row->change == RowChange::None &&
               !std::equal(row->values.begin(), row->values.end(), editBackup_.begin(), sameValue)) {
        row->original = std::move(editBackup_);
        row->change = RowChange::Modified;
        changes_.push_back(row);
    }
    editBackup_.clear();
    // Has to come before applyUpdates, whose checkBrowseMode would otherwise post again.
    setState(DataSetState::Browse);
    // The filter is tested here and not on each write, so a row does not vanish while it is being
    // typed into.
    if (passesFilter(*row))
        rowValuesChanged(currentRow());
    else
        hideRow(currentRow());
    if (autoApply_)
        applyUpdates();
    afterPost(*this);
}

void ClientDataSet::cancel()
{
    if (state() == DataSetState::Insert) {
        // The row was not logged yet, so dropping the returned pointer is enough to get rid of it.
        takeRow(currentRow());
    } else if (state() == DataSetState::Edit) {
        currentRowData()->values = std::move(editBackup_);
        rowValuesChanged(currentRow());
    } else {
        return;
    }
    editBackup_.clear();
    setState(DataSetState::Browse);
}

void ClientDataSet::deleteRecord()
{
    checkActive();
    if (state() == DataSetState::Insert) {
        cancel();
        return;
    }
    // Rolls back an open edit first, so half-typed values do not end up in the deleted row.
    cancel();
    if (isEmpty())
        throw Error(QStringLiteral("%1: não há registro para excluir.").arg(describe()));
    beforeDelete(*this);
    int storeIndex = 0;
    std::unique_ptr<Row> row = takeRow(currentRow(), &storeIndex);
    if (row->change == RowChange::Inserted) {
        forget(row.get()); // never reached the server: nothing to apply
    } else {
        // A row that was already Modified keeps its first `original` and its place in the log;
        // only the kind of change differs.
        if (row->change == RowChange::None) {
            row->original = row->values;
            changes_.push_back(row.get());
        }
        row->change = RowChange::Deleted;
        // Moving the unique_ptr leaves the row at the same address, so its entry in changes_ stays
        // valid.
        deleted_.push_back({std::move(row), storeIndex});
    }
    if (autoApply_)
        applyUpdates();
    afterDelete(*this);
    fireAfterScroll();
}

void ClientDataSet::forget(Row *row) { changes_.erase(std::remove(changes_.begin(), changes_.end(), row), changes_.end()); }

// A deleted row is freed here and the pointer is dead on return. Any other row stays, and its
// present values become the baseline for the next edit.
void ClientDataSet::settle(Row *row)
{
    forget(row);
    if (row->change == RowChange::Deleted) {
        deleted_.erase(std::find_if(deleted_.begin(), deleted_.end(), [row](const DeletedRow &d) { return d.row.get() == row; }));
        return;
    }
    row->change = RowChange::None;
    row->original.clear();
}

void ClientDataSet::undo(Row *row, std::vector<std::unique_ptr<Row>> &rows)
{
    forget(row);
    switch (row->change) {
    // Returns at once, because the row no longer exists and the lines after the switch would touch
    // it.
    case RowChange::Inserted: eraseRow(rows, row); return;
    case RowChange::Modified: row->values = std::move(row->original); break;
    case RowChange::Deleted: {
        const auto it = std::find_if(deleted_.begin(), deleted_.end(), [row](const DeletedRow &d) { return d.row.get() == row; });
        row->values = std::move(row->original);
        // The store may have shrunk since the delete: a row taken from index 5 goes to the end
        // when only 3 rows are left.
        const std::size_t at = std::min(std::size_t(it->storeIndex), rows.size());
        rows.insert(rows.begin() + std::ptrdiff_t(at), std::move(it->row));
        deleted_.erase(it);
        break;
    }
    case RowChange::None: return;
    }
    row->original.clear();
    row->change = RowChange::None;
}

void ClientDataSet::cancelUpdates()
{
    checkActive();
    cancel();
    restructure([this](std::vector<std::unique_ptr<Row>> &rows) {
        // undo takes entries out of changes_, hence the copy. Newest first makes each storeIndex
        // fit again: with A, B, C, deleting A and then B records 0 both times; B goes back at 0,
        // then A at 0, which gives A, B, C.
        const std::vector<Row *> pending = changes_;
        for (auto it = pending.rbegin(); it != pending.rend(); ++it)
            undo(*it, rows);
    });
}

void ClientDataSet::refreshFromServer(Row *row, const ReconcileError::ServerRow &server,
                                      std::vector<std::unique_ptr<Row>> &rows)
{
    if (!server) { // gone on the server: gone here
        forget(row);
        if (row->change == RowChange::Deleted)
            settle(row);
        else
            eraseRow(rows, row);
        return;
    }
    const bool wasDeleted = row->change == RowChange::Deleted;
    if (wasDeleted || row->change == RowChange::Modified)
        undo(row, rows); // back in the rows, with the values read before
    else
        forget(row);
    // An invalid variant means the server row carries nothing for that field, and the cell keeps
    // its value.
    for (std::size_t i = 0; i < server->size(); ++i)
        if ((*server)[i].isValid())
            row->values[i] = (*server)[i];
    row->original.clear();
    row->change = RowChange::None;
}

void ClientDataSet::merge(Row *row, const ReconcileError::ServerRow &server)
{
    if (row->change != RowChange::Modified || !server)
        return;
    for (std::size_t i = 0; i < server->size(); ++i) {
        const QVariant &current = (*server)[i];
        if (!current.isValid())
            continue;
        // Compared before `original` is overwritten. With 10 read and 12 now on the server, an
        // untouched field becomes 12; a field changed here to 15 stays 15 and is from now on
        // logged against 12.
        if (sameValue(row->values[i], row->original[i]))
            row->values[i] = current;
        row->original[i] = current;
    }
}

ReconcileAction ClientDataSet::reconcile(Row *row, UpdateKind kind, const QString &message, QStringList &unanswered)
{
    std::vector<QVariant> oldValues = row->original;
    // An inserted row has no `original`, so its old values are made up as typed nulls, one per
    // field.
    if (kind == UpdateKind::Insert)
        for (int i = 0; i < fieldCount(); ++i)
            oldValues.emplace_back(db::metaTypeOf(field(i).dataType()));
    ReconcileError error(*this, message, kind, row->values, std::move(oldValues), [this, row]() -> ReconcileError::ServerRow {
        try {
            return provider_->readServerRow(*this, *row);
        } catch (const db::Error &) {
            return std::nullopt;
        } catch (const Error &) {
            return std::nullopt;
        }
    });
    ReconcileAction action = ReconcileAction::Skip;
    if (!reconcileError.empty())
        reconcileError(*this, error, kind, action);
    else if (defaultReconcileHandler())
        action = defaultReconcileHandler()(*this, error, kind);
    else
        unanswered << message;

    // Neither action touches the row, which stays in the log for a later applyUpdates.
    if (action == ReconcileAction::Skip || action == ReconcileAction::Abort)
        return action;
    restructure([&](std::vector<std::unique_ptr<Row>> &rows) {
        switch (action) {
        case ReconcileAction::Skip:
        case ReconcileAction::Abort: break;
        case ReconcileAction::Cancel: undo(row, rows); break;
        case ReconcileAction::Refresh: refreshFromServer(row, error.serverRow(), rows); break;
        case ReconcileAction::Merge: merge(row, error.serverRow()); break;
        case ReconcileAction::Correct:
            // The change stays logged with the corrected values and goes out on the next
            // applyUpdates, since this pass tries a row only once. A delete has no new values to
            // correct.
            if (kind != UpdateKind::Delete)
                row->values = error.newValues();
            break;
        }
    });
    return action;
}

int ClientDataSet::applyUpdates()
{
    checkActive();
    checkBrowseMode();
    // Tested before the provider, so a dataset without one can call this while nothing is pending.
    if (changes_.empty())
        return 0;
    if (!provider_)
        throw Error(QStringLiteral("%1: nenhum provedor ligado ao conjunto de dados.").arg(describe()));
    int refused = 0;
    QStringList unanswered;
    // Settling and reconciling shrink changes_, so the loop walks a copy. A pointer in the copy
    // may belong to a freed row, which is why it is looked up by address before it is followed.
    const std::vector<Row *> pending = changes_;
    for (Row *row : pending) {
        if (std::find(changes_.begin(), changes_.end(), row) == changes_.end())
            continue; // a handler already undid it
        const UpdateKind kind = kindOf(row->change);
        QString message;
        try {
            provider_->beforeUpdateRecord(*provider_, *this, kind);
            provider_->apply(*this, *row, kind);
            settle(row);
            continue;
        } catch (const db::Error &e) {
            message = e.message();
        } catch (const Error &e) {
            message = e.message();
        }
        ++refused;
        // Abort leaves this change and the untried ones after it pending.
        if (reconcile(row, kind, message, unanswered) == ReconcileAction::Abort)
            break;
    }
    if (!unanswered.isEmpty())
        throw Error(QStringLiteral("%1: alterações recusadas pelo servidor:\n%2").arg(describe(), unanswered.join(u'\n')));
    return refused;
}

void ClientDataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    if (!changes_.empty())
        throw Error(QStringLiteral("%1: aplique ou cancele as alterações pendentes antes de atualizar.").arg(describe()));
    const int row = currentRow();
    // Unlike reload, this drops the old rows before reading, so a failed read leaves the dataset
    // closed.
    close();
    open();
    // open already stands on the first row. A position past the new end is pulled back: row 9
    // becomes row 3 when 4 rows came.
    if (row > 0 && !isEmpty())
        moveTo(qMin(row, recordCount() - 1));
}

} // namespace dataset
