#pragma once

#include "dataset/DataSet.h"
#include "dataset/Param.h"
#include "db/Connection.h"

#include <vector>

namespace dataset {

// A statement with named ":NAME" parameters on a connection. Opened by itself it holds its rows
// read-only (the "direct" use); behind a provider it only runs and hands the rows over.
// Replacing the text keeps the values of the parameters whose names remain.
class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    Query(db::Connection &connection, const QString &name, QObject *parent = nullptr);

    db::Connection *connection() const { return connection_; }
    void setConnection(db::Connection *connection) { connection_ = connection; }

    const QString &sql() const { return sql_; }
    void setSql(const QString &text); // closes the query first

    const std::vector<Param> &params() const { return params_; }
    Param *findParam(const QString &name);
    Param &paramByName(const QString &name); // throws Error for an unknown name

    // Runs a statement that returns no rows; the number of rows it touched.
    int execSql();

    // For providers: runs BeforeOpen and the statement, and returns the reader positioned before
    // the first row. The query itself stays as it was.
    db::Cursor openCursor();

protected:
    RowSet fetch() override;

private:
    db::Params boundParams() const;
    db::Connection &requireConnection() const;

    db::Connection *connection_ = nullptr;
    QString sql_;
    std::vector<Param> params_;
};

// Every row of `cursor`, read to the end.
RowSet readRows(db::Cursor &&cursor);

} // namespace dataset
