#pragma once

#include "dataset/Predicate.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace dataset {

class DataSet;
class DataSource;
class Field;

// A dataset shown in a grid: one row per row the dataset's filter lets through (and the grid's
// own search criteria, when on), one column per configured field. Texts are computed with the
// fields' display masks only for the cells the view asks for. The model follows the binding
// point, so a screen that points it at another dataset gets the grid along. Views hear of every
// change before it is made and once it is done, as Qt's models promise; a dataset that is closed
// or destroyed leaves the grid empty.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Average: over the rows holding a number (nulls left out); empty without any.
    enum class Summary { None, Sum, Count, Average };

    // Every member has a default, so that a brace list names only the leading ones it sets.
    struct Column {
        QString fieldName{};
        QString caption{}; // empty: the field's display label
        Summary footer = Summary::None;
        QString footerFormat{}; // mask of a footer sum or count; empty: the field's own mask (a count: digits)
        bool editable = false;  // the view may open an editor on its cells
        Qt::Alignment alignment{}; // none: numbers to the right, texts to the left
    };

    // What a cell-style handler is told about the cell being drawn.
    struct Cell {
        const DataSet &dataSet;
        int row;             // among the dataset's rows
        int column;          // among the model's columns
        const Field &field;
        bool current;        // the dataset's current row
    };
    struct CellStyle {
        std::optional<QColor> foreground;
        std::optional<QColor> background;
        std::optional<QFont> font;
    };

    enum class SearchOperator { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like };

    explicit TableModel(DataSource &source, QObject *parent = nullptr);
    DataSource &source() const; // while the binding point exists
    DataSet *dataSet() const;   // the shown dataset when open, else null

    // Without columns, every visible field of the dataset, in order.
    void setColumns(std::vector<Column> columns);
    const std::vector<Column> &columns() const { return columns_; }
    // The dataset field shown in `column`, or null (dataset closed, unknown name).
    const Field *fieldAt(int column) const;

    // Colours and fonts per cell; the handler runs for cells the view draws.
    std::function<void(const Cell &, CellStyle &)> cellStyle;

    // Locks the editable columns without losing which they are.
    void setReadOnly(bool on);
    bool readOnly() const { return readOnly_; }
    // Told when a typed value was refused (a value the field cannot take, a refused post while
    // moving to the cell's row). Without a handler the text goes to the log.
    std::function<void(const QString &message)> onError;

    // The grid's own search criteria, separate from the dataset's filter: rows must meet all of
    // them while they are on. Text comparisons ignore case; Like takes "%" as any run of
    // characters. A value that does not fit the field's type matches no row.
    void addSearchCriterion(const QString &fieldName, SearchOperator op, const QVariant &value);
    void clearSearchCriteria();
    void setSearchCriteriaActive(bool on);
    bool searchCriteriaActive() const { return criteriaActive_; }

    int dataSetRow(int modelRow) const;
    int modelRow(int dataSetRow) const; // -1 when the grid does not show it
    QString footerText(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // Qt::EditRole gives the cell's value as stored.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Typing into a cell of an editable column of a client dataset: the dataset moves to the row,
    // goes into edit (when the binding point allows it) and the field takes the value, an empty
    // text as null. A value equal to the field's leaves the row alone.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int modelRow); // the dataset moved; -1 when the grid does not show its row
    void footerChanged();

private:
    struct Criterion {
        QString fieldName;
        SearchOperator op;
        QVariant value;
    };

    void attach();
    void beginReset();
    void rebuild();
    bool filtering() const { return criteriaActive_ && !criteria_.empty(); }
    Predicate criteriaPredicate() const;
    CellStyle styleOf(const QModelIndex &index) const;
    void changed() { ++generation_; }
    // Under search criteria: where dataset row `row` stands or would stand among the shown rows.
    std::vector<int>::iterator shownPosition(int row)
    {
        return std::lower_bound(shownRows_.begin(), shownRows_.end(), row);
    }
    void shiftShownRows(std::vector<int>::iterator from, int by);

    void onRowChanged(int row);
    void onRowInserting(int row);
    void onRowInserted(int row);
    void onRowRemoving(int row);
    void onRowRemoved(int row);
    void onCurrentChanged(int row);

    QPointer<DataSource> source_;
    QPointer<DataSet> attached_;
    std::vector<Column> columns_;
    std::vector<Column> shownColumns_; // columns_ or every visible field
    std::vector<int> fieldIndexes_;    // per shown column; -1 when unknown
    std::vector<Criterion> criteria_;
    bool criteriaActive_ = false;
    Predicate criteriaTest_;           // the criteria bound to the open dataset's fields
    bool readOnly_ = false;
    std::vector<int> shownRows_;       // dataset rows meeting the criteria, while filtering
    int rowCount_ = 0;
    bool resetting_ = false; // between beginResetModel and endResetModel
    bool removing_ = false;  // between beginRemoveRows and endRemoveRows
    int currentRow_ = -1;
    // The style of the last cell asked for: a view asks for colours and font of a cell in turn.
    quint64 generation_ = 0;
    mutable quint64 styleGeneration_ = ~quint64(0);
    mutable QPersistentModelIndex styleIndex_;
    mutable CellStyle style_;
};

} // namespace dataset
