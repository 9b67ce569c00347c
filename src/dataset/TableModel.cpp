/*
 * Presents the dataset behind a binding point as a Qt table model and translates the dataset's row
 * signals into the model's begin/end calls. A change of dataset, fields or criteria goes through
 * rebuild, which works out columns, field indexes and shown rows afresh; single row changes are
 * patched in by the onRow handlers. Without active criteria, model rows and dataset rows have the
 * same numbers. With them, shownRows_ lists the matching dataset rows in ascending order, and
 * rowCount_ must change together with it, between the begin and end calls.
 */
#include "dataset/TableModel.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Error.h"
#include "dataset/Value.h"
#include "db/Error.h"

#include <QtDebug>
#include <algorithm>

namespace dataset {

TableModel::TableModel(DataSource &source, QObject *parent) : QAbstractTableModel(parent), source_(&source)
{
    connect(&source, &DataSource::dataSetSwitched, this, &TableModel::attach);
    // QObject clears its QPointers before it emits destroyed, so attach finds source_ null and
    // empties the model.
    connect(&source, &QObject::destroyed, this, &TableModel::attach);
    attach();
}

DataSource &TableModel::source() const { return *source_; }

DataSet *TableModel::dataSet() const
{
    DataSet *ds = source_ ? source_->dataSet() : nullptr;
    return ds && ds->active() ? ds : nullptr;
}

void TableModel::attach()
{
    // Without this, a dataset the binding point has left would go on changing the rows of its
    // successor.
    if (attached_)
        disconnect(attached_, nullptr, this, nullptr);
    attached_ = source_ ? source_->dataSet() : nullptr;
    if (attached_) {
        connect(attached_, &DataSet::resetting, this, &TableModel::beginReset);
        connect(attached_, &DataSet::reset, this, &TableModel::rebuild);
        connect(attached_, &DataSet::rowChanged, this, &TableModel::onRowChanged);
        connect(attached_, &DataSet::rowInserting, this, &TableModel::onRowInserting);
        connect(attached_, &DataSet::rowInserted, this, &TableModel::onRowInserted);
        connect(attached_, &DataSet::rowRemoving, this, &TableModel::onRowRemoving);
        connect(attached_, &DataSet::rowRemoved, this, &TableModel::onRowRemoved);
        connect(attached_, &DataSet::currentChanged, this, &TableModel::onCurrentChanged);
        // The dataset announced the reset from its destructor: nothing is left to show.
        connect(attached_, &QObject::destroyed, this, &TableModel::rebuild);
    }
    rebuild();
}

void TableModel::beginReset()
{
    // Qt wants one begin for each end. The flag lets rebuild call this whether or not the dataset
    // already announced the reset.
    if (resetting_)
        return;
    resetting_ = true;
    beginResetModel();
}

void TableModel::setColumns(std::vector<Column> columns)
{
    // An empty list stands for all visible fields, so it can't be compared by name and takes the
    // full rebuild. The form of std::equal with both ends also compares the lengths.
    const bool sameFields = !columns_.empty() &&
                            std::equal(columns_.begin(), columns_.end(), columns.begin(), columns.end(),
                                       [](const Column &a, const Column &b) { return a.fieldName == b.fieldName; });
    columns_ = std::move(columns);
    if (!sameFields) {
        rebuild();
        return;
    }
    // New captions, summaries, alignment or editing of the same fields: the rows stay as they are.
    changed();
    shownColumns_ = columns_;
    const int last = int(shownColumns_.size()) - 1;
    emit headerDataChanged(Qt::Horizontal, 0, last);
    if (rowCount_ > 0)
        emit dataChanged(index(0, 0), index(rowCount_ - 1, last));
    emit footerChanged();
}

const Field *TableModel::fieldAt(int column) const
{
    const DataSet *ds = dataSet();
    // The indexes are checked against fieldIndexes_, which rebuild fills in step with
    // shownColumns_; -1 there marks a name the dataset doesn't know.
    if (!ds || column < 0 || column >= int(fieldIndexes_.size()) || fieldIndexes_[column] < 0)
        return nullptr;
    return &ds->field(fieldIndexes_[column]);
}

namespace {

CompareOp compareOp(TableModel::SearchOperator op)
{
    switch (op) {
    case TableModel::SearchOperator::NotEqual: return CompareOp::NotEqual;
    case TableModel::SearchOperator::Less: return CompareOp::Less;
    case TableModel::SearchOperator::LessEqual: return CompareOp::LessEqual;
    case TableModel::SearchOperator::Greater: return CompareOp::Greater;
    case TableModel::SearchOperator::GreaterEqual: return CompareOp::GreaterEqual;
    // Equal lands here. Like would too, but criteriaPredicate handles it before calling.
    default: return CompareOp::Equal;
    }
}

} // namespace

// Needs an open dataset, which rebuild checks before calling. The criteria are joined by "and", so
// a single one with an unknown field empties the whole grid.
Predicate TableModel::criteriaPredicate() const
{
    const DataSet *ds = dataSet();
    std::vector<Predicate> parts;
    for (const Criterion &c : criteria_) {
        const Field *f = ds->findField(c.fieldName);
        if (!f)
            return Predicate::nothing();
        try {
            if (c.op == SearchOperator::Like)
                parts.push_back(Predicate::like(*f, c.value.toString(), TextCase::Insensitive));
            else
                parts.push_back(Predicate::compare(*f, compareOp(c.op), c.value, TextCase::Insensitive));
        } catch (const Error &) {
            return Predicate::nothing(); // a search text that does not fit the column finds nothing
        }
    }
    return Predicate::allOf(parts);
}

// Ends the reset the dataset announced, or makes a whole one when the change comes unannounced
// (new columns or criteria, another dataset, a grid attached while controls were disabled).
void TableModel::rebuild()
{
    changed();
    // Must precede any change to the columns and rows below, since views may still ask for the old
    // ones until then.
    beginReset();
    const DataSet *ds = dataSet();
    shownColumns_ = columns_;
    if (columns_.empty() && ds)
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i).visible())
                shownColumns_.push_back({ds->field(i).fieldName(), {}, Summary::None, {}});
    fieldIndexes_.clear();
    for (const Column &c : shownColumns_) {
        const Field *f = ds ? ds->findField(c.fieldName) : nullptr;
        fieldIndexes_.push_back(f ? f->index() : -1);
    }
    shownRows_.clear();
    criteriaTest_ = Predicate();
    rowCount_ = 0;
    currentRow_ = ds ? ds->currentRow() : -1;
    if (ds && filtering()) {
        criteriaTest_ = criteriaPredicate();
        // Walking upwards keeps shownRows_ sorted, which the binary searches in shownPosition and
        // modelRow depend on.
        for (int r = 0; r < ds->recordCount(); ++r)
            if (ds->rowMatches(r, criteriaTest_))
                shownRows_.push_back(r);
        rowCount_ = int(shownRows_.size());
    } else if (ds) {
        rowCount_ = ds->recordCount();
    }
    // Cleared before the end is announced, so that a slot reacting to it can start a reset of its
    // own.
    resetting_ = false;
    endResetModel();
    emit footerChanged();
    // Comes last because modelRow needs the new shownRows_ and rowCount_.
    emit currentRowChanged(modelRow(currentRow_));
}

void TableModel::addSearchCriterion(const QString &fieldName, SearchOperator op, const QVariant &value)
{
    criteria_.push_back({fieldName, op, value});
    // While the criteria are off they are only collected; setSearchCriteriaActive brings them into
    // the rows later.
    if (criteriaActive_)
        rebuild();
}

void TableModel::clearSearchCriteria()
{
    // The switch stays as it is. If it is on, the grid shows all rows now, and the next criterion
    // added filters at once.
    criteria_.clear();
    if (criteriaActive_)
        rebuild();
}

void TableModel::setSearchCriteriaActive(bool on)
{
    if (criteriaActive_ == on)
        return;
    criteriaActive_ = on;
    rebuild();
}

int TableModel::dataSetRow(int modelRow) const
{
    if (modelRow < 0 || modelRow >= rowCount_)
        return -1;
    // With shownRows_ holding 2, 5, 9, model row 1 is dataset row 5. In the other direction
    // modelRow turns 5 into 1, and 6 into -1.
    return filtering() ? shownRows_[std::size_t(modelRow)] : modelRow;
}

int TableModel::modelRow(int dataSetRow) const
{
    if (dataSetRow < 0)
        return -1;
    if (!filtering())
        return dataSetRow < rowCount_ ? dataSetRow : -1;
    const auto it = std::lower_bound(shownRows_.begin(), shownRows_.end(), dataSetRow);
    return it != shownRows_.end() && *it == dataSetRow ? int(it - shownRows_.begin()) : -1;
}

QString TableModel::footerText(int column) const
{
    const DataSet *ds = dataSet();
    if (!ds || column < 0 || column >= int(shownColumns_.size()))
        return QString();
    const Column &c = shownColumns_[std::size_t(column)];
    // Counts the shown rows, nulls included, and needs no field, so it is answered before the
    // field lookup.
    if (c.footer == Summary::Count)
        return c.footerFormat.isEmpty() ? QString::number(rowCount_)
                                        : NumberFormat::parse(c.footerFormat).format(rowCount_);
    const Field *f = fieldAt(column);
    if ((c.footer != Summary::Sum && c.footer != Summary::Average) || !f)
        return QString();
    double total = 0;
    int numbers = 0;
    // Only shown rows take part, so search criteria change the result. For 10, null and 20 the sum
    // is 30 and the average 15, as two rows hold numbers. Without any number a sum is 0 while an
    // average stays empty.
    for (int m = 0; m < rowCount_; ++m) {
        double v;
        if (numberOf(ds->value(dataSetRow(m), f->index()), v)) {
            total += v;
            ++numbers;
        }
    }
    if (c.footer == Summary::Average) {
        if (numbers == 0)
            return QString();
        total /= numbers;
    }
    return c.footerFormat.isEmpty() ? f->text(total) : NumberFormat::parse(c.footerFormat).format(total);
}

int TableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rowCount_; }

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(shownColumns_.size());
}

// Keeps the last cell's style so that the handler runs once for its colours and font, not three
// times. The copy counts only while generation_ is unchanged, so any new path that alters rows,
// columns or the current row must call changed(). The caller must have checked dataset, field, row
// and cellStyle, as data() does.
TableModel::CellStyle TableModel::styleOf(const QModelIndex &index) const
{
    if (styleGeneration_ == generation_ && styleIndex_ == index)
        return style_;
    const DataSet *ds = dataSet();
    const int row = dataSetRow(index.row());
    style_ = {};
    cellStyle(Cell{*ds, row, index.column(), *fieldAt(index.column()), row == ds->currentRow()}, style_);
    styleIndex_ = index;
    styleGeneration_ = generation_;
    return style_;
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    const DataSet *ds = dataSet();
    const Field *f = fieldAt(index.column());
    const int row = dataSetRow(index.row());
    // rowCount_ follows the dataset only when its signals arrive, so the row is also checked
    // against the dataset's own count.
    if (!ds || !f || row < 0 || row >= ds->recordCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ds->displayText(row, f->index());
    case Qt::EditRole: return ds->value(row, f->index());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment own = shownColumns_[std::size_t(index.column())].alignment;
        // An alignment set on the column replaces the choice by field type; vertical centring is
        // added in both cases.
        return QVariant::fromValue(Qt::AlignVCenter | (own ? own : f->isNumeric() ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        if (!cellStyle)
            return {};
        const CellStyle style = styleOf(index);
        if (role == Qt::ForegroundRole)
            return style.foreground ? QVariant(*style.foreground) : QVariant();
        if (role == Qt::BackgroundRole)
            return style.background ? QVariant(*style.background) : QVariant();
        return style.font ? QVariant(*style.font) : QVariant();
    }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= int(shownColumns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column &c = shownColumns_[std::size_t(section)];
    if (!c.caption.isEmpty())
        return c.caption;
    // Falls back from caption to display label to the bare field name, so a column whose field is
    // unknown or whose dataset is closed still has a heading.
    const Field *f = fieldAt(section);
    return f ? f->displayLabel() : c.fieldName;
}

// Moving everything from one point on by the same amount keeps the list sorted, provided the
// caller has made room for the shift.
void TableModel::shiftShownRows(std::vector<int>::iterator from, int by)
{
    for (auto it = from; it != shownRows_.end(); ++it)
        *it += by;
}

void TableModel::setReadOnly(bool on)
{
    if (readOnly_ == on)
        return;
    readOnly_ = on;
    // Qt has no signal for changed flags; dataChanged makes the views look at the cells again.
    if (rowCount_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int column = index.column();
    // Only a ClientDataSet can take edits, so a plain query's cells stay locked even in editable
    // columns.
    if (index.isValid() && !readOnly_ && column < int(shownColumns_.size()) &&
        shownColumns_[std::size_t(column)].editable && fieldAt(column) && qobject_cast<ClientDataSet *>(dataSet()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    auto *cache = qobject_cast<ClientDataSet *>(dataSet());
    const Field *f = fieldAt(index.column());
    const int row = dataSetRow(index.row());
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !cache || !f || row < 0 || !source_ ||
        !source_->autoEdit())
        return false;
    const QVariant typed = value.toString().isEmpty() ? QVariant() : value;
    QString failure;
    try {
        // The typed value is converted first, so the comparison is made in the field's type. It
        // stands before the move and the edit so that closing an editor without a change doesn't
        // put the row into edit. coerce may throw, hence its place inside the try.
        if (sameValue(cache->value(row, f->index()), f->coerce(typed)))
            return true;
        // The order matters: setValue writes to the current row, so the dataset moves first and
        // goes into edit after that. Moving can post a pending row, which the server may refuse
        // with a db::Error.
        if (row != cache->currentRow())
            cache->moveTo(row);
        // A dataset already editing or inserting keeps its state and just takes another value.
        if (cache->state() == DataSetState::Browse)
            cache->edit();
        cache->field(f->index()).setValue(typed);
        return true;
    } catch (const Error &e) {
        failure = e.message();
    } catch (const db::Error &e) {
        failure = e.message();
    }
    if (onError)
        onError(failure);
    else
        qWarning().noquote() << failure;
    return false;
}

void TableModel::onRowChanged(int row)
{
    changed();
    int shown = row;
    if (filtering()) { // the row may now meet the criteria, or no longer
        const auto at = shownPosition(row);
        const int position = int(at - shownRows_.begin());
        const bool was = at != shownRows_.end() && *at == row;
        // Four cases follow: newly matching rows are inserted, rows that stopped matching are
        // removed, hidden ones that stay hidden are ignored, and shown ones are repainted. With 2,
        // 5, 9 shown, row 6 starting to match goes in at position 2.
        const bool is = dataSet()->rowMatches(row, criteriaTest_);
        if (was != is) {
            if (is) {
                beginInsertRows({}, position, position);
                shownRows_.insert(at, row);
                ++rowCount_;
                endInsertRows();
            } else {
                beginRemoveRows({}, position, position);
                shownRows_.erase(at);
                --rowCount_;
                endRemoveRows();
            }
            emit footerChanged();
            return;
        }
        if (!is)
            return;
        shown = position;
    }
    if (columnCount() > 0)
        emit dataChanged(index(shown, 0), index(shown, columnCount() - 1));
    emit footerChanged();
}

void TableModel::onRowInserting(int row)
{
    // Under criteria the row can't be tested before it exists, so onRowInserted makes both the
    // begin and the end call.
    if (!filtering())
        beginInsertRows({}, row, row);
}

void TableModel::onRowInserted(int row)
{
    changed();
    if (!filtering()) {
        ++rowCount_;
        endInsertRows();
        emit footerChanged();
        return;
    }
    // The rows after it moved down one; the new row shows when it meets the criteria.
    const auto at = shownPosition(row);
    // Done even when the new row stays hidden, as the dataset has renumbered the rows after it.
    // With 2, 5, 9 shown, an insert at 5 gives 2, 6, 10, and a matching new row then makes it 2,
    // 5, 6, 10.
    shiftShownRows(at, +1);
    if (!dataSet()->rowMatches(row, criteriaTest_))
        return;
    const int position = int(at - shownRows_.begin());
    beginInsertRows({}, position, position);
    shownRows_.insert(shownRows_.begin() + position, row);
    ++rowCount_;
    endInsertRows();
    emit footerChanged();
}

void TableModel::onRowRemoving(int row)
{
    const int shown = filtering() ? modelRow(row) : row;
    // Remembers whether a begin call was made, because once the row is gone onRowRemoved could no
    // longer tell. Removing a hidden row tells the views nothing.
    removing_ = shown >= 0;
    if (removing_)
        beginRemoveRows({}, shown, shown);
}

void TableModel::onRowRemoved(int row)
{
    changed();
    if (filtering()) {
        auto at = shownPosition(row);
        if (at != shownRows_.end() && *at == row)
            at = shownRows_.erase(at);
        // Runs for hidden rows too, so it stands before the removing_ check. From 2, 5, 9,
        // removing row 5 leaves 2, 8, and removing hidden row 3 leaves 2, 4, 8.
        shiftShownRows(at, -1);
    }
    if (!removing_)
        return;
    removing_ = false;
    --rowCount_;
    endRemoveRows();
    emit footerChanged();
}

void TableModel::onCurrentChanged(int row)
{
    // Drops the kept style first, since the views ask for the cells again during the dataChanged
    // signals below.
    changed();
    // Taken before currentRow_ is overwritten, so that the row losing the mark is repainted as
    // well; -1 means the grid doesn't show it.
    const int before = modelRow(currentRow_);
    currentRow_ = row;
    const int now = modelRow(row);
    // Styles may depend on which row is current.
    for (const int m : {before, now})
        if (m >= 0 && columnCount() > 0)
            emit dataChanged(index(m, 0), index(m, columnCount() - 1));
    emit currentRowChanged(now);
}

} // namespace dataset
