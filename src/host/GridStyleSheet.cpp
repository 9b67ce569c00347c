/*
 * Builds two constant grid styles, each once on its first request, and hands out references that
 * last as long as the program. Both start from makeDefault, so a colour changed there changes
 * both.
 */
#include "host/GridStyleSheet.h"

#include <QPalette>

namespace host {

namespace {

GridStyleSheet makeDefault()
{
    const QColor black(Qt::black), white(Qt::white), navy(0x0A, 0x24, 0x6A), buttonFace(0xD4, 0xD0, 0xC8);
    GridStyleSheet s;
    s.font = QFont(QStringLiteral("Verdana"), 8);
    s.content = {white, black};
    s.evenRow = {QColor(0xF1, 0xF0, 0xED), black};
    s.oddRow = {white, black};
    s.inactiveSelection = {navy, white};
    s.selection = {navy, white};
    s.footer = {buttonFace, black};
    s.groupRow = {QColor(0x80, 0x80, 0x80), buttonFace};
    s.groupByBox = {QColor(0x3A, 0x6E, 0xA5), white};
    // The header's text colour is taken from the application palette when the sheet is built; a
    // later palette change does not reach a sheet already made.
    s.columnHeader = {QColor(0xDE, 0xDE, 0xBC), QPalette().color(QPalette::WindowText)};
    s.rowIndicator = {buttonFace, black};
    s.preview = {white, navy};
    return s;
}

} // namespace

const GridStyleSheet &defaultStyleSheet()
{
    static const GridStyleSheet sheet = makeDefault();
    return sheet;
}

const GridStyleSheet &defaultStyleSheet2()
{
    static const GridStyleSheet sheet = [] {
        GridStyleSheet s = makeDefault();
        s.hasBandHeader = true;
        s.bandHeader = {QColor(0xD4, 0xD0, 0xC8), Qt::black};
        s.bandHeaderFont = QFont(QStringLiteral("Tahoma"), 10);
        return s;
    }();
    return sheet;
}

} // namespace host
