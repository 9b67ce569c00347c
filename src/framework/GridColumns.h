#pragma once

#include <initializer_list>

namespace framework {

class BandedGridView;
class GridView;

// A grid column as the screens list them: the field, its caption and width. The column is named
// after the grid and the field.
struct ColumnSpec {
    const char *field;
    const char *caption; // UTF-8
    int width;
};

void addColumns(GridView &view, std::initializer_list<ColumnSpec> columns);
void addBandColumns(BandedGridView &view, int band, std::initializer_list<ColumnSpec> columns);

} // namespace framework
