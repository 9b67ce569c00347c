/*
 * Adds listed columns to plain and banded grids, in list order. Column names start with the view's
 * object name, so set that first: view "grid" and field "CODE" give "gridCODE".
 */
#include "framework/GridColumns.h"

#include "framework/BandedGridView.h"
#include "framework/GridView.h"

namespace framework {

void addColumns(GridView &view, std::initializer_list<ColumnSpec> columns)
{
    for (const ColumnSpec &c : columns) {
        const QString field = QString::fromUtf8(c.field);
        view.addColumn(view.objectName() + field, field, QString::fromUtf8(c.caption), c.width);
    }
}

void addBandColumns(BandedGridView &view, int band, std::initializer_list<ColumnSpec> columns)
{
    for (const ColumnSpec &c : columns) {
        const QString field = QString::fromUtf8(c.field);
        view.addColumn(band, view.objectName() + field, field, QString::fromUtf8(c.caption), c.width);
    }
}

} // namespace framework
