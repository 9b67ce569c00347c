#pragma once

#include "db/Params.h"

#include <QString>
#include <vector>

namespace tmtest {

// Rows a test adds to the demo company through the administrator's connection, committed so that
// the module's session sees them, and deleted again (newest first) when the object goes away.
class AddedRows {
public:
    AddedRows() = default;
    ~AddedRows();
    AddedRows(const AddedRows &) = delete;
    AddedRows &operator=(const AddedRows &) = delete;

    // Inserts one row of `values` into `table`; it is removed later by `keyColumn`.
    void insert(const QString &table, const QString &keyColumn, const db::Params &values);
    // Runs a statement whose effect the test undoes itself (an UPDATE of a demo row, say) and
    // remembers `undo` to run at the end.
    void change(const QString &statement, const QString &undo, const db::Params &params = {});

    // A key no demo row uses, one per call.
    static double newKey();

private:
    struct Undo {
        QString statement;
        db::Params params;
    };
    std::vector<Undo> undo_;
};

} // namespace tmtest
