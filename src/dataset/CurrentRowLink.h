#pragma once

#include <QObject>
#include <exception>
#include <functional>

class QAbstractItemView;

namespace dataset {

class TableModel;

// Keeps a view's current row and its dataset's current row together, both ways: choosing a row
// in the grid moves the dataset (posting a pending edit, as any move does), and moving the
// dataset moves the grid. Owned by the view.
class CurrentRowLink : public QObject {
    Q_OBJECT
public:
    CurrentRowLink(QAbstractItemView &view, TableModel &model);

    // Told when moving the dataset failed (a refused post, or a rule of the post that stopped it);
    // the grid goes back to the dataset's row. Without a handler the error goes to the log.
    std::function<void(std::exception_ptr error)> onError;

private:
    void showDataSetRow(int modelRow);
    void moveDataSet(int modelRow);

    QAbstractItemView &view_;
    TableModel &model_;
    bool syncing_ = false;
};

} // namespace dataset
