/*
 * Holds fetched rows in memory and moves a current position over those the filter lets through.
 * rows_ owns the rows in stored order, and view_ points at the visible ones; positions in the
 * public calls index view_. open and reload pass the fetched packet to adopt, which builds the
 * fields, binds the filter and fills the view. Navigation, locate and filter changes call
 * checkBrowseMode first, so a subclass can finish a pending edit. Changes of rows are signalled
 * before and after they are made, unless controls are disabled.
 */
#include "dataset/DataSet.h"

#include "dataset/Error.h"
#include "dataset/Value.h"

#include <algorithm>

namespace dataset {

DataSet::DataSet(QObject *parent) : QObject(parent) {}

// Attached grids hear that the rows go while they are still whole, and end their reset on
// destroyed(). No other listener is called: the window that holds it may be half destroyed.
DataSet::~DataSet()
{
    if (active() && notifying())
        emit resetting();
}

QString DataSet::describe() const
{
    return objectName().isEmpty() ? QStringLiteral("Conjunto de dados") : objectName();
}

void DataSet::checkActive() const
{
    if (!active())
        throw Error(QStringLiteral("%1: operação não permitida com o conjunto de dados fechado.").arg(describe()));
}

void DataSet::open()
{
    if (active())
        return;
    beforeOpen(*this);
    adopt(fetch());
}

void DataSet::reload()
{
    if (!active()) {
        open();
        return;
    }
    beforeOpen(*this);
    RowSet packet = fetch();
    // Reached only when fetch did not throw, so a failed read costs neither the rows nor pending
    // changes.
    close();
    adopt(std::move(packet));
}

void DataSet::adopt(RowSet packet)
{
    for (int i = 0; i < packet.columns.size(); ++i) {
        db::ColumnInfo column = packet.columns[i];
        // A repeated column name gets a suffix, so every field can be found by name.
        QString name = column.name;
        // Names are compared in upper case. For three columns called ID the first keeps its name,
        // the second becomes ID_1, and the third finds both taken and becomes ID_2.
        for (int n = 1; fieldIndex_.contains(name.toUpper()); ++n)
            name = column.name + u'_' + QString::number(n);
        column.name = name;
        fieldIndex_.insert(name.toUpper(), i);
        fields_.push_back(std::make_unique<Field>(*this, i, column));
    }
    rows_ = std::move(packet.rows);
    // state_ is still Inactive here, so clearing what was loaded is enough to leave the dataset
    // closed, and attached controls have heard nothing yet.
    try {
        prepareFields();
        filterPredicate_ = filterExpression_.bind(*this);
    } catch (const Error &e) {
        clearRows();
        throw Error(describe() + QStringLiteral(": ") + e.message());
    } catch (...) {
        clearRows();
        throw;
    }
    if (notifying())
        emit resetting();
    view_.reserve(rows_.size());
    for (const auto &row : rows_)
        if (passesFilter(*row))
            view_.push_back(row.get());
    state_ = DataSetState::Browse;
    // The first row is current with bof() true. Without rows the position is -1 and both flags are
    // true.
    current_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    if (notifying()) {
        emit reset();
        emit stateChanged();
        emit currentChanged(current_);
    }
    afterOpen(*this);
    if (!view_.empty())
        afterScroll(*this);
}

void DataSet::close()
{
    if (!active())
        return;
    if (notifying())
        emit resetting();
    // Runs while the rows still exist, so a subclass can let go of its pointers to them before
    // clearRows destroys them.
    discardPending();
    clearRows();
    state_ = DataSetState::Inactive;
    if (notifying()) {
        emit reset();
        emit stateChanged();
        emit currentChanged(-1);
    }
}

void DataSet::clearRows()
{
    view_.clear();
    rows_.clear();
    fields_.clear();
    fieldIndex_.clear();
    current_ = -1;
    bof_ = eof_ = true;
}

Field *DataSet::findField(const QString &name) const
{
    const int i = fieldIndex_.value(name.trimmed().toUpper(), -1);
    return i < 0 ? nullptr : fields_[i].get();
}

Field &DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw Error(QStringLiteral("%1: campo '%2' não encontrado.").arg(describe(), name));
}

// `scrolled` is false when a row was inserted or removed: controls hear of the new position, but
// AfterScroll is left to the caller.
void DataSet::setCurrent(int row, bool scrolled)
{
    current_ = row;
    if (notifying())
        emit currentChanged(row);
    if (scrolled)
        afterScroll(*this);
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    bof_ = true;
    eof_ = view_.empty();
    setCurrent(view_.empty() ? -1 : 0, !view_.empty());
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    eof_ = true;
    bof_ = view_.empty();
    setCurrent(recordCount() - 1, !view_.empty());
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    // Stepping past the last row keeps it current and only raises eof. With 3 rows, a walk from
    // row 0 moves twice, and the third call ends the loop.
    if (current_ + 1 < recordCount()) {
        bof_ = eof_ = false;
        setCurrent(current_ + 1, true);
    } else {
        eof_ = true;
    }
}

void DataSet::prior()
{
    checkActive();
    checkBrowseMode();
    if (current_ > 0) {
        bof_ = eof_ = false;
        setCurrent(current_ - 1, true);
    } else {
        bof_ = true;
    }
}

void DataSet::moveTo(int row)
{
    checkActive();
    if (row < 0 || row >= recordCount())
        throw Error(QStringLiteral("%1: não há a linha %2 (há %3).")
                        .arg(describe(), QString::number(row + 1), QString::number(recordCount())));
    // Remembers the row and not its number. With A, B, C and A in edit, moveTo(2) means C; if
    // posting hides A, C is found at 1. The pointer is only compared, so it does not matter
    // whether the row survived the post.
    const Row *target = view_[row];
    checkBrowseMode(); // posting may hide the row being left, and shift the others
    const auto at = std::find(view_.begin(), view_.end(), target);
    if (at == view_.end() || int(at - view_.begin()) == current_)
        return;
    bof_ = eof_ = false;
    setCurrent(int(at - view_.begin()), true);
}

bool DataSet::locate(const QString &fieldNames, const QVariantList &values, LocateOptions options)
{
    checkActive();
    const QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    if (names.isEmpty() || names.size() != values.size())
        throw Error(QStringLiteral("%1: Locate com %2 campo(s) e %3 valor(es).")
                        .arg(describe(), QString::number(names.size()), QString::number(values.size())));
    // The conditions are built before checkBrowseMode, so an unknown field or a value that does
    // not convert is reported without posting the pending edit.
    const TextCase textCase = options & LocateOption::CaseInsensitive ? TextCase::Insensitive : TextCase::Sensitive;
    std::vector<Predicate> parts;
    for (int i = 0; i < names.size(); ++i) {
        const Field &f = fieldByName(names[i]);
        const QVariant &v = values[i];
        try {
            // Only text can match by its beginning; other types and nulls are compared for
            // equality even with PartialKey.
            if ((options & LocateOption::PartialKey) && f.dataType() == db::FieldType::Text && !v.isNull())
                parts.push_back(Predicate::like(f, v.toString() + u'%', textCase));
            else
                parts.push_back(Predicate::compare(f, CompareOp::Equal, v, textCase));
        } catch (const Error &e) {
            throw Error(describe() + QStringLiteral(": Locate: ") + e.message());
        }
    }
    checkBrowseMode();
    const Predicate test = Predicate::allOf(parts);
    for (int row = 0; row < recordCount(); ++row) {
        if (test(*view_[row])) {
            bof_ = eof_ = false;
            // A match on the row that is already current counts as found but fires no AfterScroll.
            if (row != current_)
                setCurrent(row, true);
            return true;
        }
    }
    return false;
}

bool DataSet::locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    return locate(fieldName, QVariantList{value}, options);
}

double DataSet::sum(const QString &fieldName) const
{
    const Field &f = fieldByName(fieldName);
    if (!f.isNumeric())
        throw Error(QStringLiteral("%1: o campo %2 não é numérico e não pode ser somado.").arg(describe(), f.fieldName()));
    double total = 0;
    for (const Row *row : view_) {
        double v;
        // A value that numberOf cannot turn into a number is left out of the total.
        if (numberOf(row->values[f.index()], v))
            total += v;
    }
    return total;
}

FilterExpression DataSet::parseFilter(const QString &text) const
{
    try {
        return FilterExpression::parse(text);
    } catch (const Error &e) {
        throw Error(describe() + QStringLiteral(": ") + e.message());
    }
}

void DataSet::setFilter(const QString &text)
{
    if (text == filterText_)
        return;
    // Parsed before the pending edit is posted, so a text with a syntax error changes nothing.
    const FilterExpression expression = parseFilter(text);
    if (active() && filtered_)
        checkBrowseMode();
    applyFilter(expression, filtered_);
    filterText_ = text;
}

void DataSet::setFiltered(bool on)
{
    if (on == filtered_)
        return;
    if (active())
        checkBrowseMode();
    applyFilter(filterExpression_, on);
}

void DataSet::applyFilter(const FilterExpression &expression, bool on)
{
    Predicate predicate;
    // Bound before any member changes, so a filter naming an unknown field leaves the old one
    // working. A closed dataset has no fields to bind to; adopt does it on opening.
    if (active()) {
        try {
            predicate = expression.bind(*this);
        } catch (const Error &e) {
            throw Error(describe() + QStringLiteral(": ") + e.message());
        }
    }
    // A new text for a filter that is off changes nothing on show. Switching the filter off does,
    // because hidden rows come back.
    const bool viewChanges = active() && (on || filtered_);
    filterExpression_ = expression;
    filterPredicate_ = std::move(predicate);
    filtered_ = on;
    if (!viewChanges)
        return;
    if (notifying())
        emit resetting();
    // passesFilter reads filtered_ and filterPredicate_, so both must hold their new values by
    // now.
    view_.clear();
    for (const auto &row : rows_)
        if (passesFilter(*row))
            view_.push_back(row.get());
    bof_ = true;
    eof_ = view_.empty();
    current_ = view_.empty() ? -1 : 0;
    if (notifying()) {
        emit reset();
        emit currentChanged(current_);
    }
    if (!view_.empty())
        afterScroll(*this);
}

void DataSet::disableControls()
{
    // Only the outermost call announces the reset. The count goes up before the signal, so
    // notifying() is already false for its listeners.
    if (controlsDisabled_++ == 0)
        emit resetting();
}

void DataSet::enableControls()
{
    // A call without a matching disableControls is ignored. With two levels open, the first call
    // only brings the count to 1 and the second tells the controls.
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0)
        return;
    emit reset();
    emit stateChanged();
    emit currentChanged(current_);
}

void DataSet::setState(DataSetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    if (notifying())
        emit stateChanged();
}

// Searches by address from the start, so the cost grows with the stored rows. Gives -1 for a row
// that is not stored.
int DataSet::storeIndexOf(const Row *row) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].get() == row)
            return int(i);
    return -1;
}

void DataSet::insertRow(std::unique_ptr<Row> row, int storeIndex, int viewIndex)
{
    // Taken before the move below empties `row`; view_ needs the bare pointer.
    Row *raw = row.get();
    if (notifying())
        emit rowInserting(viewIndex);
    rows_.insert(rows_.begin() + storeIndex, std::move(row));
    view_.insert(view_.begin() + viewIndex, raw);
    bof_ = eof_ = false;
    if (notifying())
        emit rowInserted(viewIndex);
    setCurrent(viewIndex, false);
}

std::unique_ptr<Row> DataSet::takeRow(int viewIndex, int *storeIndex)
{
    const int at = storeIndexOf(view_[viewIndex]);
    if (storeIndex)
        *storeIndex = at;
    // The local pointer keeps the row alive while hideRow signals its removal, so listeners can
    // still read it through the view.
    std::unique_ptr<Row> row = std::move(rows_[at]);
    rows_.erase(rows_.begin() + at);
    hideRow(viewIndex);
    return row;
}

void DataSet::hideRow(int viewIndex)
{
    if (notifying())
        emit rowRemoving(viewIndex);
    view_.erase(view_.begin() + viewIndex);
    if (notifying())
        emit rowRemoved(viewIndex);
    bof_ = eof_ = view_.empty();
    // The position number stays, so the following row becomes current. Removing the last of 5 rows
    // goes from 4 to 3, and removing the only row gives -1.
    setCurrent(qMin(current_, recordCount() - 1), false);
}

void DataSet::setShownValue(int row, int field, const QVariant &value)
{
    checkActive();
    if (row == current_ && (state_ == DataSetState::Edit || state_ == DataSetState::Insert))
        throw Error(QStringLiteral("%1: o registro em edição não aceita valores mostrados.").arg(describe()));
    // Both at() calls throw std::out_of_range for a bad row or field. The value is converted to
    // the field's type but not logged.
    view_.at(row)->values[field] = fields_.at(field)->coerce(value);
    rowValuesChanged(row);
}

void DataSet::rowValuesChanged(int viewIndex)
{
    if (notifying())
        emit rowChanged(viewIndex);
}

void DataSet::restructure(const std::function<void(std::vector<std::unique_ptr<Row>> &)> &change)
{
    // `change` may free this row, so below it is compared by address and not followed.
    const Row *keep = currentRowData();
    if (notifying())
        emit resetting();
    view_.clear(); // holds no dangling row while `change` runs
    change(rows_);
    int current = -1;
    for (const auto &row : rows_) {
        if (!passesFilter(*row))
            continue;
        if (row.get() == keep)
            current = int(view_.size());
        view_.push_back(row.get());
    }
    // The old current row is gone or hidden, so the same position is used, cut to the new size: 3
    // becomes 2 when 3 rows remain, and -1 when none do.
    if (current < 0)
        current = qMin(qMax(current_, 0), recordCount() - 1);
    bof_ = eof_ = view_.empty();
    current_ = current;
    if (notifying()) {
        emit reset();
        emit currentChanged(current_);
    }
}

void DataSet::writeCurrent(int field, QVariant value)
{
    // Outside an edit there would be no backup to cancel to and no post to log the change.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw Error(QStringLiteral("%1: o conjunto de dados não está em edição nem em inserção.").arg(describe()));
    Row *row = currentRowData();
    row->values[field] = std::move(value);
    rowValuesChanged(current_);
}

} // namespace dataset
