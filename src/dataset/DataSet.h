#pragma once

#include "dataset/Field.h"
#include "dataset/FilterExpression.h"
#include "dataset/Hook.h"
#include "dataset/Predicate.h"
#include "dataset/Row.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <vector>

namespace dataset {

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// Rows in memory with a current row, read through fields. What the rows are and where they come
// from is the subclass's business (a statement, a provider). The filter, when switched on, hides
// the rows it does not let through from everything that reads rows by position: navigation,
// RecordCount, Locate, sums and grids.
//
// Rows are addressed by their position among the rows the filter lets through (0-based).
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // Opening runs BeforeOpen, reads the rows, AfterOpen, then AfterScroll when there are rows.
    // A failure leaves the dataset closed. Closing drops rows, fields and pending work.
    void open();
    void close();
    // Close and open in one step that keeps the rows on failure: the fresh rows replace the old
    // ones only once they have all arrived; when reading fails, the rows, fields, filter and
    // position stay as they were and the error propagates. Opens a closed dataset.
    void reload();
    bool active() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }

    // Fields exist while the dataset is open.
    int fieldCount() const { return int(fields_.size()); }
    Field &field(int index) const { return *fields_.at(index); }
    Field *findField(const QString &name) const;
    Field &fieldByName(const QString &name) const; // throws Error for an unknown name

    int recordCount() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int currentRow() const { return current_; } // -1 without rows
    int recNo() const { return current_ + 1; }

    // Moving posts a pending edit first (see checkBrowseMode).
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    // Moves to the first row whose fields (names separated by ";") hold `values`, converted to
    // each field's type; returns false and stays put when there is none.
    bool locate(const QString &fieldNames, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &fieldName, const QVariant &value, LocateOptions options = {});

    // Any row, without moving.
    const QVariant &value(int row, int field) const { return view_[row]->values[field]; }
    QString displayText(int row, int field) const { return fields_[field]->text(value(row, field)); }
    bool rowMatches(int row, const Predicate &test) const { return test(*view_[row]); }
    // Writes a column that is shown and never written back (one the screen fills itself, such as
    // a price looked up for display) in any row, outside edits and the change log. Not for the
    // row being edited.
    void setShownValue(int row, int field, const QVariant &value);
    // Over the rows the filter lets through; nulls count as nothing.
    double sum(const QString &fieldName) const;

    // The local filter. A text that cannot be read, or that names an unknown field, is refused
    // with an Error and the previous filter stays. Changing either moves to the first row.
    const QString &filter() const { return filterText_; }
    void setFilter(const QString &text);
    bool filtered() const { return filtered_; }
    void setFiltered(bool on);

    // While disabled (calls nest), attached grids and labels are not told about changes; they
    // catch up in one go when the last enableControls runs. Use ControlsDisabled around walks.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    Hook<DataSet &> beforeOpen;
    Hook<DataSet &> afterOpen;
    Hook<DataSet &> afterScroll;

    // The dataset's name for messages: its objectName, e.g. "CDS_Pedido".
    QString describe() const;

signals:
    // For attached controls; none is emitted while controls are disabled. A change of rows is
    // announced before it is made and told once it is done (grids want both), and disabling
    // controls counts as the start of a reset that enabling them ends.
    void resetting();               // everything is about to change
    void reset();                   // everything may have changed
    void rowChanged(int row);       // values of one row
    void rowInserting(int row);
    void rowInserted(int row);
    void rowRemoving(int row);
    void rowRemoved(int row);
    void currentChanged(int row);   // the current row moved
    void stateChanged();

protected:
    virtual RowSet fetch() = 0;
    // Called once the fields exist, before AfterOpen.
    virtual void prepareFields() {}
    // Called before moving, filtering or locating; an editable dataset posts its pending edit.
    virtual void checkBrowseMode() {}
    // Called by close() before anything is dropped.
    virtual void discardPending() {}

    void checkActive() const;
    void setState(DataSetState state);
    Row *currentRowData() const { return current_ >= 0 ? view_[current_] : nullptr; }
    bool passesFilter(const Row &row) const { return !filtered_ || filterPredicate_(row); }
    int storeIndexOf(const Row *row) const;
    int storedRowCount() const { return int(rows_.size()); }

    // Row bookkeeping for editing subclasses; each keeps the view and the attached controls in step.
    void insertRow(std::unique_ptr<Row> row, int storeIndex, int viewIndex); // and makes it current
    std::unique_ptr<Row> takeRow(int viewIndex, int *storeIndex = nullptr);
    void hideRow(int viewIndex); // the filter no longer lets it through
    void rowValuesChanged(int viewIndex);
    // Lets `change` add, drop or alter stored rows, then rebuilds what the filter lets through;
    // the current row stays current when it is still there.
    void restructure(const std::function<void(std::vector<std::unique_ptr<Row>> &rows)> &change);
    void writeCurrent(int field, QVariant value);
    void fireAfterScroll() { afterScroll(*this); }

private:
    friend class Field;
    // The second half of opening: the fields and rows of `packet`, then AfterOpen.
    void adopt(RowSet packet);
    void setCurrent(int row, bool scrolled);
    void applyFilter(const FilterExpression &expression, bool on);
    void clearRows();
    bool notifying() const { return controlsDisabled_ == 0; }

    FilterExpression parseFilter(const QString &text) const;

    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, int> fieldIndex_; // upper-cased name -> index
    std::vector<std::unique_ptr<Row>> rows_;
    std::vector<Row *> view_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    QString filterText_;
    FilterExpression filterExpression_;
    Predicate filterPredicate_;
    bool filtered_ = false;
    int controlsDisabled_ = 0;
};

// Disables the attached controls of a dataset for a scope.
class ControlsDisabled {
public:
    explicit ControlsDisabled(DataSet &dataSet) : dataSet_(dataSet) { dataSet_.disableControls(); }
    ~ControlsDisabled() { dataSet_.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    DataSet &dataSet_;
};

} // namespace dataset
