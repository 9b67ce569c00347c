#include "framework/GridTable.h"

#include "framework/GridDelegates.h"
#include "framework/UpdatesHeld.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace framework {

namespace {

// Column captions whose height a grid may fix. To find the height it would choose, Qt measures
// every shown caption each time the columns or the rows change; with a fixed height nothing
// needs measuring.
class GridHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    QSize sizeHint() const override
    {
        if (minimumHeight() != maximumHeight())
            return QHeaderView::sizeHint();
        return {length(), maximumHeight()};
    }
};

} // namespace

GridTable::GridTable(QWidget *parent) : QTableView(parent)
{
    // As Qt sets up its own.
    auto *header = new GridHeader(Qt::Horizontal, this);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    setHorizontalHeader(header);
    setItemDelegate(new TextCellDelegate(this));
}

void GridTable::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.column() >= fixedColumns) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const int horizontal = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(horizontal);
}

template <typename Handling> void GridTable::repaintingSelectionOnly(Handling handling)
{
    {
        // The column headers look the same either way.
        const UpdatesHeld table(*this);
        const UpdatesHeld cells(*viewport());
        const UpdatesHeld columns(*horizontalHeader());
        const UpdatesHeld columnCaptions(*horizontalHeader()->viewport());
        const UpdatesHeld rows(*verticalHeader());
        const UpdatesHeld rowCaptions(*verticalHeader()->viewport());
        handling();
    }
    // The selected rows change colour with the window's activation and the view's focus; the
    // current cell shows the focus.
    QRegion changed;
    if (selectionModel())
        changed = visualRegionForSelection(selectionModel()->selection());
    const QModelIndex current = currentIndex();
    if (current.isValid())
        changed += QRect(0, rowViewportPosition(current.row()), viewport()->width(), rowHeight(current.row()));
    viewport()->update(changed);
}

bool GridTable::event(QEvent *event)
{
    if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate)
        return QTableView::event(event);
    bool handled = false;
    repaintingSelectionOnly([&] { handled = QTableView::event(event); });
    return handled;
}

void GridTable::focusInEvent(QFocusEvent *event)
{
    repaintingSelectionOnly([&] { QTableView::focusInEvent(event); });
}

void GridTable::focusOutEvent(QFocusEvent *event)
{
    repaintingSelectionOnly([&] { QTableView::focusOutEvent(event); });
}

} // namespace framework
