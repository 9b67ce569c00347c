#pragma once

#include <QTableView>

namespace framework {

// The table of a grid view (and the one showing its fixed columns over the left edge).
//
// Qt's views repaint every cell when their window is activated or deactivated and when they gain
// or lose the focus, though only the selected rows and the current cell look different then. A
// screen of wide grids paid a whole repaint each time a dialog opened or closed over it; these
// tables repaint just those rows.
class GridTable : public QTableView {
    Q_OBJECT
public:
    explicit GridTable(QWidget *parent = nullptr);

    // The leading columns that stay at the left edge: showing one of their cells never scrolls
    // the other columns away.
    int fixedColumns = 0;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Runs Qt's own handling with the table's and its viewport's repaints held back, then
    // repaints the rows whose looks it changed.
    template <typename Handling> void repaintingSelectionOnly(Handling handling);
};

} // namespace framework
