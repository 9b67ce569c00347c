#pragma once

#include "framework/C_Dialog_Form7.h"
#include "framework/SearchFilter.h"
#include "framework/SearchSql.h"

#include <QVariant>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace db {
class Connection;
}
namespace dataset {
class DataSource;
class Query;
} // namespace dataset
namespace framework {
class GridView;
}

// The search dialog: every row of a statement in a grid titled by the statement's quoted
// aliases, narrowed at once by a column, an operator and a word; returns one column of the
// chosen row.
class TF_PesquisaGlobal_kw : public TCF_Dialog_Form7 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal_kw(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal_kw() override;

    void setConnection(db::Connection *connection);

    // Shows the dialog modally over `sql`; the value of column `ResultField` (1-based) of the
    // chosen row, or an invalid QVariant when cancelled. `Style` 1 shows the word search, 0
    // hides it; `DefaultOperator` and `DefaultField` are 1-based positions in their lists;
    // `OrderField` orders the rows by that column. All rows are fetched at once whatever
    // `PacketRecord` says.
    QVariant Open(const framework::SearchStatement &sql, int ResultField, const QString &OrderField = {},
                  int PacketRecord = -1, int Style = 1, int DefaultOperator = 3, int DefaultField = 1);

    // After Open: the text of column `descField` in the row whose column `resultField` is
    // nearest to `value` (the first at or above it in that column's order); the rows are read
    // again and dropped afterwards.
    QString describe(const QVariant &value, int resultField, int descField);

    QWidget *pnlPesquisa;
    QComboBox *cbCampo;
    QComboBox *cbOperador;
    QLineEdit *edtPesquisa;
    QToolButton *btnLocalizar;
    QRadioButton *rbMaiusculas;
    QRadioButton *rbMinusculas;
    QRadioButton *rbIdentico;
    dataset::Query *Q_Pesquisa;
    dataset::DataSource *DS_Pesquisa;

protected:
    // The older variants show field names and a plain grid sorted by clicking a title.
    TF_PesquisaGlobal_kw(QWidget *parent, bool plainGrid);

    bool FormKeyDown(QKeyEvent *event) override;
    bool FormKeyPress(QKeyEvent *) override { return false; }
    void FormShow() override;
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    void build(bool plainGrid);
    void openRows(const framework::SearchStatement &sql, const QString &orderField);
    void titleColumns(const QStringList &titles);
    void search();
    void applyFilter();
    int currentDataSetRow() const;
    QAbstractItemView *resultsView() const;
    framework::SearchCase textCase() const;
    void finish(int result);

    bool plainGrid_;
    framework::GridView *grid_ = nullptr;
    class PlainResults;
    PlainResults *plain_ = nullptr;
    framework::SearchStatement statement_;
    std::vector<int> searchFields_; // field index of each entry of "Campo"
    int resultField_ = 1;
    QVariant result_;
};
