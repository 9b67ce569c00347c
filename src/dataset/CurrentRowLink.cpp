/*
 * Passes current-row changes between an item view and a dataset without letting them echo. A
 * selection in the view goes through moveDataSet to DataSet::moveTo, and the model's
 * currentRowChanged goes through showDataSetRow to the view. Both set syncing_ while they work,
 * and both do nothing when it is already set.
 */
#include "dataset/CurrentRowLink.h"

#include "dataset/DataSet.h"
#include "dataset/Error.h"
#include "dataset/TableModel.h"
#include "db/Error.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QtDebug>

namespace dataset {

namespace {

QString messageOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error &e) {
        return e.message();
    } catch (const db::Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

} // namespace

CurrentRowLink::CurrentRowLink(QAbstractItemView &view, TableModel &model)
    : QObject(&view), view_(view), model_(model)
{
    // Must precede the connect below, because setModel gives the view a new selection model.
    if (view.model() != &model)
        view.setModel(&model);
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { moveDataSet(current.row()); });
    connect(&model, &TableModel::currentRowChanged, this, &CurrentRowLink::showDataSetRow);
    showDataSetRow(model.modelRow(model.dataSet() ? model.dataSet()->currentRow() : -1));
}

void CurrentRowLink::showDataSetRow(int modelRow)
{
    if (syncing_)
        return;
    syncing_ = true;
    // Keeps the user's column; a view without a current index reports -1, which becomes 0.
    const int column = qMax(view_.currentIndex().column(), 0);
    if (modelRow < 0)
        view_.selectionModel()->clearCurrentIndex();
    else
        view_.setCurrentIndex(model_.index(modelRow, column));
    syncing_ = false;
}

void CurrentRowLink::moveDataSet(int modelRow)
{
    DataSet *ds = model_.dataSet();
    const int row = model_.dataSetRow(modelRow);
    if (syncing_ || !ds || row < 0 || row == ds->currentRow())
        return;
    syncing_ = true;
    std::exception_ptr failure;
    try {
        ds->moveTo(row);
    } catch (...) {
        // Held back so that syncing_ is cleared and the view returns to the dataset's row before
        // anyone hears of the failure.
        failure = std::current_exception();
    }
    syncing_ = false;
    showDataSetRow(model_.modelRow(ds->currentRow())); // posting may have moved or hidden rows
    if (!failure)
        return;
    if (onError)
        onError(failure);
    else
        qWarning().noquote() << messageOf(failure);
}

} // namespace dataset
