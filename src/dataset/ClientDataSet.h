#pragma once

#include "dataset/DataSet.h"
#include "dataset/Reconcile.h"

#include <QStringList>

namespace dataset {

class Provider;

// The client-side cache of a chain: the provider's rows in memory, edited in place, with a change
// log that applyUpdates writes back through the provider.
//
// Order of the hooks, as screens rely on it:
//   Insert/Append  (new row) AfterInsert, AfterScroll
//   Post           UpdateRecord, BeforePost, required check, (change logged) [apply when autoApply]
//                  AfterPost
//   Delete         BeforeDelete, (row removed) [apply when autoApply] AfterDelete, AfterScroll
// A BeforePost or BeforeDelete handler that throws stops the operation; the row stays as it was.
class ClientDataSet : public DataSet {
    Q_OBJECT
public:
    explicit ClientDataSet(QObject *parent = nullptr);
    ClientDataSet(Provider &provider, const QString &name, QObject *parent = nullptr);

    Provider *provider() const { return provider_; }
    void setProvider(Provider *provider) { provider_ = provider; }

    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void edit();
    // Posting a row the filter no longer lets through hides it. A required field left empty is
    // refused with an Error and the row stays in edit.
    void post();
    void cancel();
    void deleteRecord(); // in insert, the same as cancel
    // While the current row is in edit: the value `field` held when the edit began. Null for a
    // row being inserted and outside an edit.
    QVariant oldValue(int field) const;

    // The change log.
    int changeCount() const { return int(changes_.size()); }
    void cancelUpdates();
    // Tries every pending change in the order they were made. A refused change goes to the
    // reconcile hook (or the default handler, see Reconcile.h), whose action decides what the
    // cache keeps. Returns how many were refused. With no handler at all, refused changes stay
    // pending and an Error listing them is thrown after every change was tried.
    int applyUpdates();
    // Applies the change log after every post and delete, before AfterPost and AfterDelete.
    bool autoApply() const { return autoApply_; }
    void setAutoApply(bool on) { autoApply_ = on; }

    // Reopens, keeping the position; pending changes must be applied or cancelled first.
    void refresh();

    Hook<DataSet &> afterInsert;
    // First thing of a post: controls bound to the row hand over what was typed into them, so that
    // every BeforePost handler sees it.
    Hook<DataSet &> updateRecord;
    Hook<DataSet &> beforePost;
    Hook<DataSet &> afterPost;
    Hook<DataSet &> beforeDelete;
    Hook<DataSet &> afterDelete;
    Hook<ClientDataSet &, ReconcileError &, UpdateKind, ReconcileAction &> reconcileError;

protected:
    RowSet fetch() override;
    void prepareFields() override;
    void checkBrowseMode() override;
    void discardPending() override;

private:
    struct DeletedRow {
        std::unique_ptr<Row> row;
        int storeIndex; // where it stood, to put it back
    };

    void newRow(bool atEnd);
    void checkRequired() const;
    void forget(Row *row); // drops `row` from the change log
    void settle(Row *row); // after the server took the change
    // Undoes the change of `row` among the stored `rows`: the row returns to what was read.
    void undo(Row *row, std::vector<std::unique_ptr<Row>> &rows);
    void refreshFromServer(Row *row, const ReconcileError::ServerRow &server, std::vector<std::unique_ptr<Row>> &rows);
    void merge(Row *row, const ReconcileError::ServerRow &server);
    ReconcileAction reconcile(Row *row, UpdateKind kind, const QString &message, QStringList &unanswered);

    Provider *provider_ = nullptr;
    bool autoApply_ = false;
    std::vector<QVariant> editBackup_;
    std::vector<Row *> changes_; // in the order of their first change
    std::vector<DeletedRow> deleted_;
};

} // namespace dataset
