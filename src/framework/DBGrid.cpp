/*
 * Sets up a single-cell grid with compact rows and moves its selection along the columns.
 */
#include "framework/DBGrid.h"

#include <QHeaderView>

namespace framework {

DBGrid::DBGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void DBGrid::selectNextColumnWrapping()
{
    if (!model() || model()->columnCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const QHeaderView *header = horizontalHeader();
    const int visual = current.isValid() ? header->visualIndex(current.column()) : -1;
    // The next shown column in display order, wrapping around.
    for (int step = 1; step <= header->count(); ++step) {
        // Works on display positions, so moved columns are followed as shown. With 4 columns,
        // position 3 goes to (3 + 1) % 4 = 0; with no current cell, -1 also leads to 0. If every
        // column is hidden, nothing moves.
        const int logical = header->logicalIndex((visual + step) % header->count());
        if (!isColumnHidden(logical)) {
            setCurrentIndex(model()->index(row, logical));
            return;
        }
    }
}

} // namespace framework
