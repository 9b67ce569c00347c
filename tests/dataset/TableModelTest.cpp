/*
 * Checks the grid model laid over a cached dataset, and the link that keeps a view's current row
 * in step with it. The fixture opens the six-row queue with four columns, and the tests then
 * change the dataset and read the model back: texts, footers, row counts, styles. Two filters act
 * in sequence, the dataset's own and then the model's search criteria, so a model row need not
 * equal a dataset row. Edits stay in the cache, since no test here calls applyUpdates.
 * ContractWatch adds Qt's own checks of the model's change notifications.
 */
#include "ScratchTables.h"
#include "dataset/Error.h"

#include "dataset/CurrentRowLink.h"
#include "dataset/TableModel.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

using dataset::TableModel;

namespace {

class TableModelTest : public ::testing::Test {
protected:
    // The queue is created once and not reset between tests, so a test must not write its edits to
    // the server.
    static void SetUpTestSuite() { dstest::createScratchTables(); }
    void SetUp() override
    {
        tmtest::openAsModule(connection);
        chain = std::make_unique<dstest::Chain>(connection, QString::fromLatin1(dstest::FilaSql));
        // Attached before open(), so the mask is in place for the first rows shown and is set
        // again on a later open.
        chain->cds.afterOpen.attach([](dataset::DataSet &ds) {
            ds.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
        });
        // Model and columns are set up while the dataset is still closed; they take effect when it
        // opens.
        model = std::make_unique<TableModel>(chain->source);
        model->setColumns({{QStringLiteral("ID"), {}, TableModel::Summary::Count, {}},
                           {QStringLiteral("NOME"), QStringLiteral("Nome Fantasia")},
                           {QStringLiteral("VALOR"), {}, TableModel::Summary::Sum, {}},
                           {QStringLiteral("DATA_FILTRO")}});
        chain->cds.open();
    }
    QString text(int row, int column) const { return model->index(row, column).data().toString(); }

    db::Connection connection;
    std::unique_ptr<dstest::Chain> chain;
    // Declared last and so destroyed first, before the data source it was built on.
    std::unique_ptr<TableModel> model;
};

TEST_F(TableModelTest, ShowsTheRowsTheFilterLetsThroughWithMasks)
{
    ASSERT_EQ(model->rowCount(), 6);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome Fantasia"));
    // No title was given for this column, so the header falls back to the field's name, in lower
    // case as the statement spells it.
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("valor"));
    EXPECT_EQ(text(4, 2), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(text(3, 2), QString()); // null
    EXPECT_EQ(text(0, 3), QStringLiteral("15/12/2026"));
    EXPECT_EQ(model->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignVCenter | Qt::AlignRight));
    EXPECT_EQ(model->footerText(0), QStringLiteral("6"));
    // The column's mask also formats the sum: 1500.50 + 20.00 - 5.25 + 1234567.89 + 0 =
    // 1236083.14, with the NULL of row 4 adding nothing.
    EXPECT_EQ(model->footerText(2), QStringLiteral("1.236.083,14"));

    chain->cds.setFilter(QStringLiteral("TIPO IN ('A','B')"));
    chain->cds.setFiltered(true);
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(text(1, 1), QStringLiteral("Beta Comércio"));
    // Types A and B leave ids 1, 2 and 4, so the sum is 1500.50 + 20.00, the third value being
    // NULL.
    EXPECT_EQ(model->footerText(2), QStringLiteral("1.520,50"));

    chain->cds.close();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->footerText(0), QString());
}

TEST_F(TableModelTest, AFooterAverageLeavesNullsOut)
{
    // Replacing the columns of an open grid works too, and the column's own mask gives three
    // decimals: 1236083.14 / 5 = 247216.628.
    model->setColumns({{QStringLiteral("VALOR"), {}, TableModel::Summary::Average, QStringLiteral("#,###0.000")}});
    EXPECT_EQ(model->footerText(0), QStringLiteral("247.216,628")); // five numbers, one null
    chain->cds.setFilter(QStringLiteral("ID = -1"));
    chain->cds.setFiltered(true);
    EXPECT_EQ(model->footerText(0), QString()); // no number at all
}

TEST_F(TableModelTest, SearchCriteriaNarrowTheGridWithoutTouchingTheFilter)
{
    model->addSearchCriterion(QStringLiteral("NOME"), TableModel::SearchOperator::Like, QStringLiteral("%alfa%"));
    EXPECT_EQ(model->rowCount(), 6); // not switched on yet
    model->setSearchCriteriaActive(true);
    ASSERT_EQ(model->rowCount(), 2); // ignoring case, as the grid does
    EXPECT_EQ(text(1, 0), QStringLiteral("5"));
    EXPECT_EQ(model->footerText(0), QStringLiteral("2"));
    EXPECT_EQ(chain->cds.recordCount(), 6);
    // modelRow maps a dataset row to a grid row: dataset row 4 (id 5) is the second match, and row
    // 1 (id 2) is hidden, hence -1.
    EXPECT_EQ(model->modelRow(4), 1);
    EXPECT_EQ(model->modelRow(1), -1);

    // Clearing the criteria leaves them switched on, so the next criterion takes effect as soon as
    // it is added.
    model->clearSearchCriteria();
    model->addSearchCriterion(QStringLiteral("ID"), TableModel::SearchOperator::Equal, QStringLiteral("abc"));
    EXPECT_EQ(model->rowCount(), 0); // a code that is not a number finds nothing
    model->clearSearchCriteria();
    model->addSearchCriterion(QStringLiteral("ID"), TableModel::SearchOperator::Equal, QStringLiteral("3"));
    EXPECT_EQ(model->rowCount(), 1);
    model->setSearchCriteriaActive(false);
    EXPECT_EQ(model->rowCount(), 6);
}

TEST_F(TableModelTest, CellStylesComeFromTheScreensHandler)
{
    model->cellStyle = [](const TableModel::Cell &cell, TableModel::CellStyle &style) {
        // The current row is tested first, so a type B row that is also current turns white, as
        // the check after moveTo(1) expects.
        if (cell.current) {
            style.foreground = QColor(Qt::white);
            style.background = QColor(0x0A, 0x24, 0x6A);
        } else if (cell.dataSet.value(cell.row, cell.dataSet.fieldByName(QStringLiteral("TIPO")).index()).toString() == u"B") {
            style.foreground = QColor(0x80, 0x00, 0xFF);
        }
    };
    EXPECT_EQ(model->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0x0A, 0x24, 0x6A));
    EXPECT_EQ(model->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0x00, 0xFF));
    // The handler touched neither colour for this row, and the model then returns an invalid
    // variant, which lets the view use its own colours.
    EXPECT_FALSE(model->index(2, 1).data(Qt::ForegroundRole).isValid());
    chain->cds.moveTo(1);
    EXPECT_EQ(model->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(model->index(0, 1).data(Qt::BackgroundRole).isValid());
}

TEST_F(TableModelTest, FollowsEditsInsertsAndDeletesOfTheCache)
{
    chain->cds.edit();
    chain->cds.fieldByName(QStringLiteral("VALOR")).setValue(2000.5);
    // The new value shows before post(), because the model reads the row being edited.
    EXPECT_EQ(text(0, 2), QStringLiteral("2.000,50"));
    chain->cds.post();
    chain->cds.append();
    EXPECT_EQ(model->rowCount(), 7);
    chain->cds.cancel();
    EXPECT_EQ(model->rowCount(), 6);
    // The posted 2000.50 was still just a pending change, so cancelling the updates brings 1500.50
    // back.
    chain->cds.cancelUpdates();
    EXPECT_EQ(text(0, 2), QStringLiteral("1.500,50"));
}

TEST_F(TableModelTest, TheGridsCurrentRowAndTheCachesMoveTogether)
{
    QTableView view;
    view.resize(600, 300);
    auto *link = new dataset::CurrentRowLink(view, *model);
    view.show();
    EXPECT_EQ(view.currentIndex().row(), 0);

    chain->cds.moveTo(3);
    EXPECT_EQ(view.currentIndex().row(), 3);

    view.setCurrentIndex(model->index(5, 1));
    EXPECT_EQ(chain->cds.currentRow(), 5);
    // The cache following the view must not push the view back to column 0.
    EXPECT_EQ(view.currentIndex().column(), 1);

    // Under search criteria the rows are mapped both ways.
    model->addSearchCriterion(QStringLiteral("TIPO"), TableModel::SearchOperator::Equal, QStringLiteral("a"));
    model->setSearchCriteriaActive(true);
    // The criterion matches "A" whatever the case, leaving ids 1 and 4; grid row 1 is therefore
    // dataset row 3.
    view.setCurrentIndex(model->index(1, 0));
    EXPECT_EQ(chain->cds.fieldByName(QStringLiteral("ID")).asInteger(), 4);
    chain->cds.first();
    EXPECT_EQ(view.currentIndex().row(), 0);
    chain->cds.moveTo(1); // not shown by the grid
    EXPECT_FALSE(view.currentIndex().isValid());

    // A row that cannot be posted keeps the cache where it is and the grid follows it back.
    QString told;
    // The link hands the failure over as an exception_ptr, so it has to be rethrown to reach its
    // message.
    link->onError = [&told](const std::exception_ptr &error) {
        try {
            std::rethrow_exception(error);
        } catch (const dataset::Error &e) {
            told = e.message();
        }
    };
    // With the criteria off, grid rows and dataset rows carry the same numbers again.
    model->setSearchCriteriaActive(false);
    chain->cds.moveTo(0);
    chain->cds.beforePost.attach([](dataset::DataSet &) { throw dataset::Error(QStringLiteral("Valor inválido.")); });
    chain->cds.edit();
    // Leaving a row in edit posts it first; beforePost throws, so the move to row 2 never happens
    // and the view returns to row 0.
    view.setCurrentIndex(model->index(2, 0));
    EXPECT_EQ(told, QStringLiteral("Valor inválido."));
    EXPECT_EQ(chain->cds.currentRow(), 0);
    EXPECT_EQ(view.currentIndex().row(), 0);
    chain->cds.cancel();
}

// Qt's model tester watching a model (with a view over it) for as long as it lives: whatever it
// finds wrong with the item-model contract is collected instead of logged.
class ContractWatch {
public:
    explicit ContractWatch(QAbstractItemModel &model)
        : tester_(&model, QAbstractItemModelTester::FailureReportingMode::Warning)
    {
        // The list is static and outlives a watch, so a new one must empty it first.
        complaints().clear();
        // Qt takes a plain function pointer here, so the lambda cannot capture, which is why the
        // list is static. Messages outside the tester's category are dropped, not passed on, while
        // this handler is installed.
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (context.category && QByteArray(context.category).startsWith("qt.modeltest") && type != QtDebugMsg)
                complaints() << text;
        });
        // A real view makes the model's signals matter to a consumer that keeps its own state
        // about rows.
        view_.setModel(&model);
        view_.resize(500, 300);
        view_.show();
    }
    // Puts back the handler found at construction, so nested watches must end in reverse order.
    ~ContractWatch() { qInstallMessageHandler(previous_); }
    static QStringList &complaints()
    {
        static QStringList list;
        return list;
    }

private:
    QAbstractItemModelTester tester_;
    QTableView view_;
    QtMessageHandler previous_;
};

std::string joined(const QStringList &lines) { return lines.join(u'\n').toStdString(); }

TEST_F(TableModelTest, KeepsQtsItemModelContractThroughEveryChange)
{
    ContractWatch watch(*model);
    chain->cds.edit();
    chain->cds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("ALFA EDITADA"));
    chain->cds.post();
    chain->cds.moveTo(2);
    chain->cds.insert();
    chain->cds.cancel();
    chain->cds.append();
    chain->cds.cancel();
    chain->cds.moveTo(1);
    chain->cds.insert();
    // insert() places the blank row before the current one: it takes row 1 and id 2 moves down to
    // row 2.
    EXPECT_EQ(text(1, 0), QString());
    EXPECT_EQ(text(2, 0), QStringLiteral("2"));
    chain->cds.cancel();
    chain->cds.moveTo(3);
    chain->cds.deleteRecord();
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(text(3, 0), QStringLiteral("5"));
    chain->cds.setFilter(QStringLiteral("TIPO IN ('A','B','C')"));
    chain->cds.setFiltered(true);
    // Ids 1, 2 and 3 remain, because id 4, also of type A, was deleted above; cancelling the
    // updates brings it back as the fourth row.
    EXPECT_EQ(model->rowCount(), 3);
    chain->cds.cancelUpdates();
    EXPECT_EQ(model->rowCount(), 4);

    // Under the grid's own criteria an edit, an insert or a delete shows or hides just its row.
    model->addSearchCriterion(QStringLiteral("NOME"), TableModel::SearchOperator::Like, QStringLiteral("%e%"));
    model->setSearchCriteriaActive(true);
    ASSERT_EQ(model->rowCount(), 2); // Beta Comércio, delta
    // Takes a dataset row, not a grid row: with the filter on, rows 0 to 3 are ids 1 to 4.
    const auto rename = [this](int row, const char *name) {
        chain->cds.moveTo(row);
        chain->cds.edit();
        chain->cds.fieldByName(QStringLiteral("NOME")).setValue(QString::fromUtf8(name));
        chain->cds.post();
    };
    rename(2, "GEMA");
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(text(1, 1), QStringLiteral("GEMA"));
    rename(1, "BTA");
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(text(0, 1), QStringLiteral("GEMA"));
    chain->cds.moveTo(1);
    chain->cds.insert();
    // The new row has no name yet, so it does not match and stays hidden until NOVE is set, even
    // before a post.
    EXPECT_EQ(model->rowCount(), 2);
    chain->cds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("NOVE"));
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(text(0, 1), QStringLiteral("NOVE"));
    EXPECT_EQ(text(1, 1), QStringLiteral("GEMA"));
    chain->cds.cancel();
    EXPECT_EQ(model->rowCount(), 2);
    chain->cds.moveTo(2);
    chain->cds.deleteRecord();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(text(0, 1), QStringLiteral("delta"));
    chain->cds.cancelUpdates();
    // The cancelled renames and delete give back Beta Comércio, GAMA and delta, of which the first
    // and last contain an "e".
    EXPECT_EQ(model->rowCount(), 2);
    model->setSearchCriteriaActive(false);

    chain->cds.setFiltered(false);
    chain->cds.refresh();
    EXPECT_EQ(model->rowCount(), 6);
    {
        // While controls are disabled the model may miss several changes at once; when the guard
        // goes out of scope it must catch up in one step.
        const dataset::ControlsDisabled quiet(chain->cds);
        chain->cds.last();
        chain->cds.setFilter(QStringLiteral("TIPO = 'A'"));
        chain->cds.setFiltered(true);
    }
    EXPECT_EQ(model->rowCount(), 2);
    chain->cds.close();
    EXPECT_EQ(model->rowCount(), 0);
    chain->cds.open();
    // The filter survives close and open, so ids 1 and 4 come back.
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_TRUE(ContractWatch::complaints().isEmpty()) << joined(ContractWatch::complaints());
}

// A destroyed dataset (or binding point) leaves the grid empty instead of serving its rows.
TEST_F(TableModelTest, ADestroyedDataSetLeavesTheGridEmpty)
{
    auto query = std::make_unique<dataset::Query>(connection, QStringLiteral("Q_Fila"));
    query->setSql(QString::fromLatin1(dstest::FilaSql));
    auto source = std::make_unique<dataset::DataSource>(*query, QStringLiteral("DS_Fila"));
    TableModel grid(*source);
    ContractWatch watch(grid);
    query->open();
    ASSERT_EQ(grid.rowCount(), 6);
    // Other listeners are not called into a dataset on its way out (the window holding them may
    // be half destroyed by then).
    const auto resets = std::make_shared<int>(0);
    // This `reset` is the dataset's signal, while query.reset() below is the unique_ptr's and
    // destroys the dataset. The counter is shared with the lambda, which holds its own reference.
    QObject::connect(query.get(), &dataset::DataSet::reset, &grid, [resets] { ++*resets; });
    query.reset();
    EXPECT_EQ(*resets, 0);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_FALSE(grid.index(0, 0).data().isValid());
    EXPECT_EQ(grid.dataSet(), nullptr);

    auto other = std::make_unique<dataset::Query>(connection, QStringLiteral("Q_Outra"));
    other->setSql(QString::fromLatin1(dstest::FilaSql));
    other->open();
    // The data source outlived its first dataset and can be bound to another, which fills the grid
    // again.
    source->setDataSet(other.get());
    EXPECT_EQ(grid.rowCount(), 6);
    // Now the binding point goes while the dataset is still open; the grid must empty all the
    // same, and destroying the dataset afterwards must change nothing.
    source.reset();
    EXPECT_EQ(grid.rowCount(), 0);
    other.reset();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_TRUE(ContractWatch::complaints().isEmpty()) << joined(ContractWatch::complaints());
}

} // namespace
