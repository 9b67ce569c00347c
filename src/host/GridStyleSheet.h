#pragma once

#include <QColor>
#include <QFont>

namespace host {

struct CellStyle {
    QColor background;
    QColor text;
};

// The shared look of the grids: `Default` for plain table views, `Default2` for banded views
// (the same colours plus the band header).
struct GridStyleSheet {
    QFont font;
    CellStyle content;
    CellStyle evenRow;
    CellStyle oddRow;
    CellStyle inactiveSelection;
    CellStyle selection;
    CellStyle footer;
    CellStyle groupRow;
    CellStyle groupByBox;
    CellStyle columnHeader;
    CellStyle rowIndicator;
    CellStyle preview;
    bool hasBandHeader = false;
    CellStyle bandHeader;
    QFont bandHeaderFont;
};

const GridStyleSheet &defaultStyleSheet();  // "Default"
const GridStyleSheet &defaultStyleSheet2(); // "Default2"

} // namespace host
