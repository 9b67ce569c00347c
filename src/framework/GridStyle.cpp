/*
 * Finds a shared style sheet by name and turns a sheet into the font, palette and header rules of
 * a table.
 */
#include "framework/GridStyle.h"

#include <QHeaderView>
#include <QTableView>

namespace framework {

// The name must match exactly, case included. The result points at a sheet the host functions hand
// out by reference, so the caller does not own it.
const host::GridStyleSheet *gridStyleSheet(const QString &name)
{
    if (name == QStringLiteral("Default"))
        return &host::defaultStyleSheet();
    if (name == QStringLiteral("Default2"))
        return &host::defaultStyleSheet2();
    return nullptr;
}

void applyGridStyleSheet(QTableView &table, const host::GridStyleSheet &sheet)
{
    table.setFont(sheet.font);
    QPalette palette = table.palette();
    // The disabled group keeps the colours it had. In the other two, model row 0 is painted with
    // Base and row 1 with AlternateBase.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        // The first row counts as row 1, an odd one.
        palette.setColor(group, QPalette::Base, sheet.oddRow.background);
        palette.setColor(group, QPalette::AlternateBase, sheet.evenRow.background);
        palette.setColor(group, QPalette::Text, sheet.content.text);
        // Qt paints with the Inactive group while the window is not the active one, so the
        // selection changes colour without any code here reacting to it.
        const host::CellStyle &selection = group == QPalette::Active ? sheet.selection : sheet.inactiveSelection;
        palette.setColor(group, QPalette::Highlight, selection.background);
        palette.setColor(group, QPalette::HighlightedText, selection.text);
    }
    table.setPalette(palette);
    table.setAlternatingRowColors(true);
    const QString section = QStringLiteral("QHeaderView#%1::section { background-color: %2; color: %3; "
                                           "border: 0px; border-right: 1px solid #A0A0A0; "
                                           "border-bottom: 1px solid #A0A0A0; padding: 1px 3px; }");
    // The rules below select by object name, so each header needs its name for its own rule to
    // match.
    table.horizontalHeader()->setObjectName(QStringLiteral("columnHeader"));
    table.verticalHeader()->setObjectName(QStringLiteral("rowIndicator"));
    table.horizontalHeader()->setStyleSheet(
        section.arg(QStringLiteral("columnHeader"), sheet.columnHeader.background.name(), sheet.columnHeader.text.name()));
    table.verticalHeader()->setStyleSheet(
        section.arg(QStringLiteral("rowIndicator"), sheet.rowIndicator.background.name(), sheet.rowIndicator.text.name()));
    table.horizontalHeader()->setFont(sheet.font);
}

} // namespace framework
