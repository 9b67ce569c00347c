/*
 * Runs a search over the rows of one statement and hands back one value of the row picked. Open
 * loads the rows through openRows, which titles the columns and fills the field list, then blocks
 * in the modal dialog; OK and cancel both leave through finish. Meanwhile the word, field,
 * operator and case option all feed applyFilter, which narrows the loaded rows with the dataset's
 * filter instead of querying again. B_OKClick copies the value into result_ before the query
 * closes, and Open returns it. describe reuses the last statement without showing the dialog.
 */
#include "framework/C_PesquisaGlobal_kw.h"

#include "dataset/DataSource.h"
#include "dataset/Error.h"
#include "dataset/Query.h"
#include "dataset/TableInfo.h"
#include "dataset/TableModel.h"
#include "framework/DBGrid.h"
#include "framework/GridStyle.h"
#include "framework/GridView.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/ToolButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Such a column is hidden and takes no title, but it keeps its place in the field numbering.
bool isRowId(const dataset::Field &field) { return field.fieldName().compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0; }

} // namespace

// The older variants' grid: a plain data grid whose rows sort by a click on a column title.
class TF_PesquisaGlobal_kw::PlainResults {
public:
    // The grid is the parent of both models, so it must be initialised first (the members are
    // declared in that order) and it frees them.
    PlainResults(dataset::DataSource &source, QWidget *parent)
        : grid(new framework::DBGrid(parent)), model(new dataset::TableModel(source, grid)),
          sorted(new QSortFilterProxyModel(grid))
    {
        grid->setObjectName(QStringLiteral("DBGrid1"));
        sorted->setSourceModel(model);
        grid->setModel(sorted);
        grid->setSortingEnabled(true);
        // Section -1 means no sort column: the rows keep the statement's order until a title is
        // clicked.
        grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        framework::applyGridStyleSheet(*grid, host::defaultStyleSheet());
    }
    int dataSetRow() const
    {
        // The grid's row numbers are those of the sorted view, so they are mapped back to the
        // model's before being turned into a dataset row.
        const QModelIndex current = grid->currentIndex();
        return current.isValid() ? model->dataSetRow(sorted->mapToSource(current).row()) : -1;
    }
    framework::DBGrid *grid;
    dataset::TableModel *model;
    QSortFilterProxyModel *sorted;
};

TF_PesquisaGlobal_kw::TF_PesquisaGlobal_kw(QWidget *parent) : TF_PesquisaGlobal_kw(parent, false) {}

// plainGrid is settled here for the life of the dialog: it picks the grid in build and decides in
// openRows whether titles are taken from the statement.
TF_PesquisaGlobal_kw::TF_PesquisaGlobal_kw(QWidget *parent, bool plainGrid) : TCF_Dialog_Form7(parent), plainGrid_(plainGrid)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal_kw"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    Q_Pesquisa = new dataset::Query(this);
    Q_Pesquisa->setObjectName(QStringLiteral("Q_Pesquisa"));
    DS_Pesquisa = new dataset::DataSource(*Q_Pesquisa, QStringLiteral("DS_Pesquisa"), this);
    build(plainGrid);
    resize(468, 420);
}

// PlainResults is a plain class outside Qt's ownership, so it is deleted by hand; its grid belongs
// to clientArea. The destructor has to be in this file, where the class is complete.
TF_PesquisaGlobal_kw::~TF_PesquisaGlobal_kw() { delete plain_; }

void TF_PesquisaGlobal_kw::build(bool plainGrid)
{
    pnlPesquisa = new QWidget(clientArea());
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    cbCampo = new QComboBox(pnlPesquisa);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    cbOperador = new QComboBox(pnlPesquisa);
    cbOperador->setObjectName(QStringLiteral("cbOperador"));
    cbOperador->addItems(framework::operatorCaptions());
    edtPesquisa = new QLineEdit(pnlPesquisa);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    btnLocalizar = new framework::ToolButton(QStringLiteral("btnLocalizar"), QStringLiteral("&Localizar"), QString(),
                                             framework::glyph(framework::Glyph::Find), pnlPesquisa);
    btnLocalizar->setEnabled(false);
    rbMaiusculas = new QRadioButton(QStringLiteral("&Maiúsculas"), pnlPesquisa);
    rbMaiusculas->setObjectName(QStringLiteral("rbMaiusculas"));
    rbMaiusculas->setChecked(true);
    rbMinusculas = new QRadioButton(QStringLiteral("Mi&núsculas"), pnlPesquisa);
    rbMinusculas->setObjectName(QStringLiteral("rbMinusculas"));
    rbIdentico = new QRadioButton(QStringLiteral("&Idêntico"), pnlPesquisa);
    rbIdentico->setObjectName(QStringLiteral("rbIdentico"));

    auto *words = new QGridLayout(pnlPesquisa);
    words->setContentsMargins(6, 6, 6, 2);
    words->addWidget(new QLabel(QStringLiteral("Campo"), pnlPesquisa), 0, 0);
    words->addWidget(new QLabel(QStringLiteral("Operador"), pnlPesquisa), 0, 1);
    words->addWidget(new QLabel(QStringLiteral("Procurar por"), pnlPesquisa), 0, 2);
    words->addWidget(cbCampo, 1, 0);
    words->addWidget(cbOperador, 1, 1);
    words->addWidget(edtPesquisa, 1, 2);
    words->addWidget(btnLocalizar, 0, 3, 2, 1);
    auto *cases = new QHBoxLayout;
    // The three share one parent, so Qt's auto-exclusion keeps just one of them checked.
    for (QRadioButton *option : {rbMaiusculas, rbMinusculas, rbIdentico})
        cases->addWidget(option);
    cases->addStretch(1);
    words->addLayout(cases, 2, 0, 1, 4);
    words->setColumnStretch(2, 1);

    auto *column = new QVBoxLayout(clientArea());
    column->setContentsMargins(4, 0, 4, 4);
    column->addWidget(pnlPesquisa);
    if (plainGrid) {
        plain_ = new PlainResults(*DS_Pesquisa, clientArea());
        column->addWidget(plain_->grid, 1);
    } else {
        grid_ = new framework::GridView(clientArea());
        grid_->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        grid_->setDataSource(*DS_Pesquisa);
        column->addWidget(grid_, 1);
    }
    // Goes through the OK button, so a double click takes the same path as Enter. resultsView
    // needs the grid made just above.
    connect(resultsView(), &QAbstractItemView::doubleClicked, this, [this] { B_OK->click(); });

    connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString &text) {
        btnLocalizar->setEnabled(!text.isEmpty());
        framework::runHandler([this] { applyFilter(); });
    });
    framework::onSignal(btnLocalizar, &QToolButton::clicked, this, [this] { search(); });
    for (QComboBox *list : {cbCampo, cbOperador})
        framework::onSignal(list, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    // toggled fires for the option switched off as well as the one switched on, so one change
    // filters twice; the second run sees the final choice.
    for (QRadioButton *option : {rbMaiusculas, rbMinusculas, rbIdentico})
        framework::onSignal(option, &QRadioButton::toggled, this, [this] { applyFilter(); });
}

// build makes exactly one of plain_ and grid_, so the other is null here.
QAbstractItemView *TF_PesquisaGlobal_kw::resultsView() const
{
    return plain_ ? static_cast<QAbstractItemView *>(plain_->grid) : grid_->table();
}

void TF_PesquisaGlobal_kw::setConnection(db::Connection *connection) { Q_Pesquisa->setConnection(connection); }

QVariant TF_PesquisaGlobal_kw::Open(const framework::SearchStatement &sql, int ResultField, const QString &OrderField,
                                    int, int Style, int DefaultOperator, int DefaultField)
{
    resultField_ = ResultField;
    // Cleared first, so a dialog left without a choice does not return the value of the previous
    // search.
    result_ = QVariant();
    openRows(sql, OrderField);
    // The rows must be open by now, since openRows fills cbCampo. Positions are clamped and then
    // made 0-based: 3 selects index 2, and 0 is raised to 1 and selects index 0. The inner qMax
    // keeps the upper bound at 1 or more when the list is empty, as qBound needs.
    cbOperador->setCurrentIndex(qBound(1, DefaultOperator, cbOperador->count()) - 1);
    cbCampo->setCurrentIndex(qBound(1, DefaultField, qMax(1, cbCampo->count())) - 1);
    pnlPesquisa->setVisible(Style == 1);
    framework::showModal(this);
    return result_;
}

void TF_PesquisaGlobal_kw::openRows(const framework::SearchStatement &sql, const QString &orderField)
{
    // Kept with its binds so that describe can run it again later.
    statement_ = sql;
    // For the plain grid the text passes unchanged and the title list is empty, so titleColumns
    // leaves the fields' own labels.
    const framework::TitledStatement titled = plainGrid_ ? framework::TitledStatement{sql.text, {}}
                                                         : framework::extractTitles(sql.text);
    QString text = framework::selectAllFrom(titled.sql);
    if (!orderField.isEmpty())
        text += QStringLiteral(" ORDER BY ") + dataset::quotedIdentifier(orderField);
    // The old rows and their filter go before the new statement comes in; a filter left on could
    // name a column the new one lacks.
    Q_Pesquisa->close();
    Q_Pesquisa->setFiltered(false);
    Q_Pesquisa->setSql(text);
    for (const auto &[name, value] : sql.binds.items())
        Q_Pesquisa->paramByName(name).setValue(value);
    dataset::ControlsDisabled quiet(*Q_Pesquisa); // the grid sees the fields once titled
    Q_Pesquisa->open();
    titleColumns(titled.titles);
}

void TF_PesquisaGlobal_kw::titleColumns(const QStringList &titles)
{
    // Filling the list would otherwise call applyFilter while searchFields_ does not yet match the
    // entries.
    QSignalBlocker blockCampo(cbCampo);
    cbCampo->clear();
    searchFields_.clear();
    int title = 0;
    // Titles are dealt out only to the columns that are not ROWID, so the two counters can drift
    // apart. With columns ROWID, A, B and titles X, Y, A gets X and B gets Y, and searchFields_
    // becomes 1, 2: entry 0 of the list stands for field 1.
    for (int i = 0; i < Q_Pesquisa->fieldCount(); ++i) {
        dataset::Field &field = Q_Pesquisa->field(i);
        if (isRowId(field)) {
            field.setVisible(false);
            continue;
        }
        if (title < titles.size())
            field.setDisplayLabel(titles[title++]);
        cbCampo->addItem(field.displayLabel());
        searchFields_.push_back(i);
    }
}

void TF_PesquisaGlobal_kw::FormShow()
{
    if (pnlPesquisa->isVisible()) {
        edtPesquisa->setFocus();
        // The word of an earlier search stays in the box; selecting it lets typing replace it.
        edtPesquisa->selectAll();
    } else {
        resultsView()->setFocus();
    }
}

framework::SearchCase TF_PesquisaGlobal_kw::textCase() const
{
    if (rbMaiusculas->isChecked())
        return framework::SearchCase::Upper;
    return rbMinusculas->isChecked() ? framework::SearchCase::Lower : framework::SearchCase::Exact;
}

void TF_PesquisaGlobal_kw::applyFilter()
{
    // The controls can signal while the query is closed, and an empty field list has index -1,
    // which must not reach searchFields_.
    if (!Q_Pesquisa->active() || cbCampo->currentIndex() < 0)
        return;
    const dataset::Field &field = Q_Pesquisa->field(searchFields_[std::size_t(cbCampo->currentIndex())]);
    // The operator list is 0-based and TOperador is counted from 1 here, as DefaultOperator is:
    // index 2 gives 3.
    const QString filter = framework::searchFilter(field, framework::TOperador(cbOperador->currentIndex() + 1),
                                                   edtPesquisa->text(), textCase());
    // No condition to apply means showing every row, so the previous filter is switched off rather
    // than left in force.
    if (filter.isEmpty()) {
        Q_Pesquisa->setFiltered(false);
        return;
    }
    Q_Pesquisa->setFilter(filter);
    Q_Pesquisa->setFiltered(true);
}

// Moving the focus to the rows makes the next Enter choose one, because FormKeyDown searches only
// while the word box has the focus.
void TF_PesquisaGlobal_kw::search()
{
    applyFilter();
    resultsView()->setFocus();
}

bool TF_PesquisaGlobal_kw::FormKeyDown(QKeyEvent *event)
{
    // Combinations with Ctrl or Alt pass through untouched; Shift does not count, so Shift+F3
    // works like F3.
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!plainKey)
        return false;
    switch (event->key()) {
    case Qt::Key_F3:
        applyFilter();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (edtPesquisa->hasFocus())
            search();
        else
            B_OK->click();
        return true;
    case Qt::Key_Escape:
        B_Cancela->click();
        return true;
    default:
        return false;
    }
}

// The plain grid's position has to be mapped through its sorting; the other grid relies on the
// dataset's current row. Both give -1 when there is no row.
int TF_PesquisaGlobal_kw::currentDataSetRow() const
{
    if (plain_)
        return plain_->dataSetRow();
    return Q_Pesquisa->active() ? Q_Pesquisa->currentRow() : -1;
}

void TF_PesquisaGlobal_kw::B_OKClick()
{
    // The value must be read before finish closes the query. With no row, or a column number out
    // of range, result_ stays invalid and the dialog still ends as accepted.
    const int row = currentDataSetRow();
    if (row >= 0 && resultField_ >= 1 && resultField_ <= Q_Pesquisa->fieldCount())
        result_ = Q_Pesquisa->value(row, resultField_ - 1);
    finish(QDialog::Accepted);
}

void TF_PesquisaGlobal_kw::B_CancelaClick()
{
    result_ = QVariant();
    finish(QDialog::Rejected);
}

// Closes the query before the window ends, so anything needed from the rows must have been copied
// by then.
void TF_PesquisaGlobal_kw::finish(int result)
{
    Q_Pesquisa->setFiltered(false);
    Q_Pesquisa->close();
    done(result);
}

QString TF_PesquisaGlobal_kw::describe(const QVariant &value, int resultField, int descField)
{
    openRows(statement_, {});
    // Closes the query on each way out, exceptions included; the returned text is built before
    // this runs.
    struct Closer {
        dataset::Query *query;
        ~Closer() { query->close(); }
    } closer{Q_Pesquisa};
    const int key = resultField - 1;
    const int desc = descField - 1;
    if (key < 0 || desc < 0 || key >= Q_Pesquisa->fieldCount() || desc >= Q_Pesquisa->fieldCount()
        || Q_Pesquisa->isEmpty())
        return {};
    std::vector<int> rows(std::size_t(Q_Pesquisa->recordCount()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    // Brought to the key field's own type, so that it compares like with like.
    const QVariant wanted = Q_Pesquisa->field(key).coerce(value);
    // Nulls sort before everything else and equal each other; values that cannot be ordered count
    // as not less.
    auto less = [](const QVariant &a, const QVariant &b) {
        if (a.isNull() || b.isNull())
            return a.isNull() && !b.isNull();
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    };
    // Sorts row numbers, not the rows themselves. Being stable, it keeps fetched order among equal
    // keys, so the first fetched duplicate is the one found.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return less(Q_Pesquisa->value(a, key), Q_Pesquisa->value(b, key)); });
    const auto nearest = std::find_if(rows.begin(), rows.end(),
                                      [&](int r) { return !less(Q_Pesquisa->value(r, key), wanted); });
    // With keys 10, 30 and 20, a wanted 15 finds 20, while 40 is above them all and falls back to
    // the last, 30. The isEmpty check above is what makes back() valid.
    const int row = nearest != rows.end() ? *nearest : rows.back();
    return Q_Pesquisa->displayText(row, desc);
}
