#pragma once

#include "host/GridStyleSheet.h"

#include <QWidget>
#include <functional>
#include <vector>

class QTableView;

namespace framework {

// A strip above or below a table whose cells line up with the table's columns as they are
// sized, moved, hidden and scrolled. It sits in the same layout column as the table.
class ColumnStrip : public QWidget {
    Q_OBJECT
public:
    ColumnStrip(QTableView &table, QWidget *parent);
    void setColours(const host::CellStyle &colours, const QFont &font);
    // The leading columns that stay put while the others scroll beneath them.
    void setFixedColumns(int count);

protected:
    // Where the logical column stands in this strip; empty when hidden.
    QRect columnRect(int logical) const;
    QRect cellsArea() const; // the part over the table's cells
    void paintCell(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment) const;
    QTableView &table_;
    host::CellStyle colours_;
    int fixedColumns_ = 0;
};

// The footer: one summary text per column.
class GridFooter : public ColumnStrip {
    Q_OBJECT
public:
    GridFooter(QTableView &table, QWidget *parent);
    std::function<QString(int column)> text;
    std::function<Qt::Alignment(int column)> alignment;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The band header of a banded view: each band spans its shown columns.
class BandHeader : public ColumnStrip {
    Q_OBJECT
public:
    struct Band {
        QString caption;
        std::vector<int> columns; // logical columns of the model
        bool visible = true;
    };

    BandHeader(QTableView &table, QWidget *parent);
    std::function<std::vector<Band>()> bands;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace framework
