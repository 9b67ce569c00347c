#pragma once

#include "host/GridStyleSheet.h"

#include <QString>

class QTableView;

namespace framework {

// The shared style sheets by name: "Default" for plain table views, "Default2" for banded views.
// Null for any other name.
const host::GridStyleSheet *gridStyleSheet(const QString &name);

// Rows, selection, column header and row indicator of `table` as the sheet says.
void applyGridStyleSheet(QTableView &table, const host::GridStyleSheet &sheet);

} // namespace framework
