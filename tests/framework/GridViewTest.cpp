/*
 * Checks the banded grid as a user meets it: bands and column widths, the fixed band, footers,
 * colours, selection, and editing through the keyboard and mouse. The GridViews tests share a
 * fixture that builds a fresh SampleQueueForm and shows it active, then act on the grid or on
 * form.queue.cache, the data set behind it, and look for the effect on the other side. Most
 * expected numbers come from the sample rows and column widths of that form, so changing the
 * sample means changing them here. The GridCells test stands apart: it needs no form and compares
 * the text delegate with Qt's own, pixel by pixel.
 */
#include "SampleScreens.h"
#include "framework/GridDelegates.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "support/GuiTest.h"
#include "support/ModuleSession.h"
#include "support/QtPrinters.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class GridViews : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tmtest::moduleSession(); }
    // Runs before each test. When the form cannot be made active the ASSERT fails here and the
    // test body is skipped, since the keyboard and focus checks depend on an active window.
    void SetUp() override { ASSERT_TRUE(tmtest::showActive(&form)); }

    // Reads the text as the model gives it for display, so masks are already applied. The column
    // may be given by its own name or by its field name, as columnIndex is called with both in
    // these tests.
    QString cell(int row, const QString &column) const
    {
        return form.grid->model()->index(row, form.grid->columnIndex(column)).data().toString();
    }

    SampleQueueForm form;
};

TEST_F(GridViews, BandsGroupTheirColumnsAndSpreadTheirWidth)
{
    framework::BandedGridView &grid = *form.grid;
    EXPECT_EQ(grid.bandCount(), 3);
    EXPECT_EQ(grid.bandWidth(0), 24);
    EXPECT_EQ(grid.bandWidth(1), 60 + 190 + 100 + 110);
    // In the order of their bands, whatever order they were added in.
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nome Fantasia"));

    // The band header paints every band, the captionless legend band too, in the sheet's colour.
    const QImage bands = grid.findChild<QWidget *>(QStringLiteral("bandHeader"))->grab().toImage();
    // Band 0 is 24 wide, so x = 10 falls in the legend band and x = 100 in band 1, which runs from
    // 24 to 484.
    EXPECT_EQ(bands.pixelColor(10, 4), QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(bands.pixelColor(100, 4), QColor(0xD4, 0xD0, 0xC8));

    grid.setBandWidth(1, 230);
    EXPECT_EQ(grid.bandWidth(1), 230);
    EXPECT_EQ(grid.table()->columnWidth(1), 30); // 60 of 460, halved

    // Band 1 was given a width of its own just above, so hiding one of its four columns must not
    // shrink it: the other three grow to fill the 230.
    grid.setColumnVisible(QStringLiteral("colCidade"), false);
    EXPECT_TRUE(grid.table()->isColumnHidden(grid.columnIndex(QStringLiteral("DESC_CIDADE"))));
    EXPECT_EQ(grid.bandWidth(1), 230); // the shown columns take the band's width

    grid.setBandVisible(2, false);
    EXPECT_TRUE(grid.table()->isColumnHidden(grid.columnIndex(QStringLiteral("colDias"))));
    grid.setBandVisible(2, true);
    EXPECT_FALSE(grid.table()->isColumnHidden(grid.columnIndex(QStringLiteral("colDias"))));
}

TEST_F(GridViews, AFixedBandStaysAtTheLeftWhileTheOtherColumnsScroll)
{
    // The first two bands alone need 24 + 460 = 484, so at 320 the table has to scroll.
    form.resize(320, 300);
    QApplication::processEvents();
    QTableView *table = form.grid->table();
    auto *fixed = form.grid->findChild<QTableView *>(QStringLiteral("fixedColumns"));
    ASSERT_NE(fixed, nullptr);
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    // Without a real scroll the fixed band would be at the left anyway, and the checks below would
    // prove nothing.
    ASSERT_GT(table->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(fixed->isVisible());
    // The fixed part is a second table view laid over the left edge of the main one. It is as wide
    // as band 0 and shows column 0, while column 1 is hidden in it.
    EXPECT_EQ(fixed->width(), 24);
    EXPECT_EQ(fixed->geometry().left(), table->viewport()->geometry().left());
    EXPECT_FALSE(fixed->isColumnHidden(0));
    EXPECT_TRUE(fixed->isColumnHidden(1));
    // The legend band keeps its place in the band header too.
    const QImage bands = form.grid->findChild<QWidget *>(QStringLiteral("bandHeader"))->grab().toImage();
    EXPECT_EQ(bands.pixelColor(10, 4), QColor(0xD4, 0xD0, 0xC8));
    // Both parts show the same current row, and moving it does not scroll back.
    const int scrolled = table->horizontalScrollBar()->value();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(fixed->currentIndex().row(), 1);
    EXPECT_EQ(table->horizontalScrollBar()->value(), scrolled);
    framework::saveScreenshot(&form, QStringLiteral("framework_fixed_band_scrolled"));
}

TEST_F(GridViews, AutoWidthColumnsShareTheGridsWidthWhateverItsSize)
{
    framework::BandedGridView &grid = *form.grid;
    QTableView *table = grid.table();
    // Hidden columns are counted as 0 explicitly, so that the total is what the user sees.
    const auto shownWidth = [table] {
        int total = 0;
        for (int c = 0; c < table->horizontalHeader()->count(); ++c)
            total += table->isColumnHidden(c) ? 0 : table->columnWidth(c);
        return total;
    };
    const int nome = grid.columnIndex(QStringLiteral("NOME_FANTASIA"));
    // The share is measured before auto width is switched on, since the layout at that moment sets
    // the proportions to keep.
    const double share = double(table->columnWidth(nome)) / shownWidth();
    grid.setColumnAutoWidth(true);
    for (int width : {320, 900}) {
        form.resize(width, 300);
        QApplication::processEvents();
        // The total must match the viewport to the pixel. A single column may be off by the
        // rounding to whole pixels, hence the tolerance of 0.01 on its share below.
        EXPECT_EQ(shownWidth(), table->viewport()->width()) << width;
        EXPECT_NEAR(double(table->columnWidth(nome)) / shownWidth(), share, 0.01) << width;
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    }
}

TEST_F(GridViews, ColumnLayoutSurvivesReopeningTheDataSet)
{
    form.grid->setColumnVisible(QStringLiteral("colCidade"), false);
    form.queue.cache.close();
    form.queue.cache.open();
    EXPECT_TRUE(form.grid->table()->isColumnHidden(form.grid->columnIndex(QStringLiteral("colCidade"))));
    // Here no band width was set, so hiding colCidade leaves colNome at its own 190 instead of
    // widening it, and reopening the data set must not change that.
    EXPECT_EQ(form.grid->table()->columnWidth(form.grid->columnIndex(QStringLiteral("colNome"))), 190);
    EXPECT_EQ(cell(0, QStringLiteral("colNome")), QStringLiteral("Mercado Bom Preço"));
}

TEST_F(GridViews, ColumnChangesHeldTogetherReachTheTableWhenTheLastHoldEnds)
{
    framework::BandedGridView &grid = *form.grid;
    QTableView *table = grid.table();
    const int cidade = grid.columnIndex(QStringLiteral("colCidade"));
    const int nome = grid.columnIndex(QStringLiteral("colNome"));
    {
        // Changes made while a ColumnChanges object lives are held back from the table, and the
        // holds nest. The braces matter: they decide when each hold ends.
        const framework::GridView::ColumnChanges outer(grid);
        {
            const framework::GridView::ColumnChanges inner(grid);
            grid.setColumnVisible(QStringLiteral("colCidade"), false);
            grid.setColumnCaption(QStringLiteral("colNome"), QStringLiteral("Loja"));
            grid.setBandWidth(1, 230);
            // The data set is reopened inside the holds on purpose: the pending changes have to
            // outlast it and still be applied afterwards.
            form.queue.cache.close();
            form.queue.cache.open();
        }
        // The inner hold has ended but the outer one has not, so the table still shows the column.
        EXPECT_FALSE(table->isColumnHidden(cidade));
    }
    EXPECT_TRUE(table->isColumnHidden(cidade));
    EXPECT_EQ(grid.model()->headerData(nome, Qt::Horizontal).toString(), QStringLiteral("Loja"));
    EXPECT_EQ(grid.bandWidth(1), 230);
    // These are the columns of band 1 still shown. Their widths must add up to exactly 230, so no
    // pixel may be lost when the band's width is divided.
    EXPECT_EQ(table->columnWidth(nome) + table->columnWidth(grid.columnIndex(QStringLiteral("colCodigo"))) +
                  table->columnWidth(grid.columnIndex(QStringLiteral("colLimite"))),
              230);
    EXPECT_EQ(cell(0, QStringLiteral("colNome")), QStringLiteral("Mercado Bom Preço"));
}

TEST_F(GridViews, FooterCountsAndSumsTheRowsShownWithTheirMasks)
{
    EXPECT_EQ(form.grid->footerText(QStringLiteral("colCodigo")), QStringLiteral("6"));
    EXPECT_EQ(form.grid->footerText(QStringLiteral("colLimite")), QStringLiteral("1.257.068,64"));
    EXPECT_EQ(cell(3, QStringLiteral("colLimite")), QStringLiteral("1.234.567,89"));

    // The footer follows the filter and not the whole data set: the count falls from 6 to 2, and
    // the sum by 7.500,25, which is what the four rows left out amount to.
    form.queue.cache.setFilter(QStringLiteral("DESC_CIDADE = 'Curitiba'"));
    form.queue.cache.setFiltered(true);
    EXPECT_EQ(form.grid->footerText(QStringLiteral("colCodigo")), QStringLiteral("2"));
    EXPECT_EQ(form.grid->footerText(QStringLiteral("colLimite")), QStringLiteral("1.249.568,39"));
}

TEST_F(GridViews, CellsTakeTheScreensColoursAndTheSheetsRows)
{
    const QModelIndex late = form.grid->model()->index(2, form.grid->columnIndex(QStringLiteral("colDias")));
    EXPECT_EQ(late.data(Qt::ForegroundRole).value<QColor>(), QColor(0xC0, 0x96, 0x01));
    EXPECT_EQ(late.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xB3));
    const QModelIndex blocked = form.grid->model()->index(4, form.grid->columnIndex(QStringLiteral("colNome")));
    EXPECT_EQ(blocked.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // The blocked row sets only the text colour. An invalid background leaves the cell to the
    // view, so the alternating row colours still show.
    EXPECT_FALSE(blocked.data(Qt::BackgroundRole).isValid());

    const QPalette palette = form.grid->table()->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Highlight), QColor(0x0A, 0x24, 0x6A));
    EXPECT_EQ(palette.color(QPalette::AlternateBase), QColor(0xF1, 0xF0, 0xED));
    EXPECT_EQ(form.grid->styleSheetName(), QStringLiteral("Default2"));
    // An unknown sheet name is refused with false and the sheet in use stays.
    EXPECT_FALSE(form.grid->setStyleSheetName(QStringLiteral("Outro")));
    EXPECT_EQ(form.grid->styleSheetName(), QStringLiteral("Default2"));
}

// What the window shows, as painted (a grab() would paint it afresh).
QColor shownColour(QWidget &window, const QWidget &widget, QPoint at)
{
    return window.screen()->grabWindow(window.winId()).toImage().pixelColor(widget.mapTo(&window, at));
}

TEST_F(GridViews, TheSelectedRowFollowsTheWindowsActivationAndTheGridsFocus)
{
    QTableView *table = form.grid->table();
    QPalette palette = table->palette();
    // The active colour is taken from the grid's own palette, the inactive one is set here to a
    // grey, so that the two states cannot be mistaken for each other.
    const QColor active = palette.color(QPalette::Active, QPalette::Highlight), inactive(0x80, 0x80, 0x80);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, inactive);
    table->setPalette(palette);
    const int nome = form.grid->columnIndex(QStringLiteral("colNome"));
    table->setFocus();
    // The current cell wears the focus frame: the colours are read in another cell of the row.
    table->setCurrentIndex(form.grid->model()->index(1, form.grid->columnIndex(QStringLiteral("colCidade"))));
    // A blank spot at the right end of a cell of the row.
    const auto rowColour = [&](int row) {
        const QRect cell = table->visualRect(form.grid->model()->index(row, nome));
        QApplication::processEvents();
        return shownColour(form, *table->viewport(), cell.topRight() + QPoint(-2, 2));
    };
    // The colour of an unselected row, kept to show at the end that the changes of focus and
    // activation left the other rows alone.
    const QColor other = rowColour(2);
    ASSERT_EQ(rowColour(1), active);

    QDialog over;
    ASSERT_TRUE(tmtest::showActive(&over));
    EXPECT_EQ(rowColour(1), inactive);
    over.hide();
    ASSERT_TRUE(tmtest::showActive(&form));
    EXPECT_EQ(rowColour(1), active);

    // The window stays active here, so this shows that losing the focus is enough to turn the row
    // grey.
    table->clearFocus();
    EXPECT_EQ(rowColour(1), inactive);
    table->setFocus();
    EXPECT_EQ(rowColour(1), active);
    EXPECT_EQ(rowColour(2), other);
}

TEST_F(GridViews, TheGridsRowAndTheDataSetsRowMoveTogether)
{
    QTableView *table = form.grid->table();
    table->setFocus();
    // Two steps down from row 0 reach row 2, whose code is 103. The locate below goes the other
    // way: the data set moves to code 105 and the grid has to follow to row 4.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(form.queue.cache.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger(), 103);
    ASSERT_TRUE(form.queue.cache.locate(QStringLiteral("CODIGO_CLIENTE"), 105));
    EXPECT_EQ(table->currentIndex().row(), 4);
}

TEST_F(GridViews, AnEditableCheckBoxColumnWritesTheRow)
{
    // The last argument makes the boxes clickable. S and N are the values for checked and
    // unchecked.
    form.grid->setCheckColumn(QStringLiteral("colAtivo"), QStringLiteral("S"), QStringLiteral("N"), true);
    QTableView *table = form.grid->table();
    const QRect box = table->visualRect(form.grid->model()->index(1, form.grid->columnIndex(QStringLiteral("colAtivo"))));
    // visualRect answers in the viewport's coordinates, so the click goes to the viewport and not
    // to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(form.queue.cache.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(form.queue.cache.fieldByName(QStringLiteral("ATIVO")).asString(), QStringLiteral("S"));
    // The click leaves the row in Edit, not posted, so cancel is enough to drop the change.
    form.queue.cache.cancel();
}

// Keys as the agent types them: the first opens the cell's editor, which takes the others.
void typeInto(QWidget *grid, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, c.toLatin1());
}

TEST_F(GridViews, ANumberColumnTakesWhatItsValidatorAcceptsAndEnterMovesOn)
{
    framework::BandedGridView &grid = *form.grid;
    dataset::ClientDataSet &cache = form.queue.cache;
    QVariant judged;
    // The validator gets the typed value as a number and answers with the text of a refusal; an
    // empty text accepts. So 4500,5 passes, and 500000, being over 100000, is refused.
    grid.setNumberEditColumn(QStringLiteral("colLimite"), [&judged](const QVariant &typed) {
        judged = typed;
        return typed.toDouble() > 100000 ? QStringLiteral("Limite demais.") : QString();
    });
    grid.setColumnAlignment(QStringLiteral("colLimite"), Qt::AlignCenter);
    grid.setEnterMovesToNextCell(true);
    // Records the refusal's message instead of opening a box, which would wait for a click.
    framework::ScriptedPrompts prompts;
    QTableView *table = grid.table();
    const int limite = grid.columnIndex(QStringLiteral("colLimite"));
    // Only the number column becomes editable; the column before it stays read-only.
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, limite)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, limite - 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid.model()->index(0, limite).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignCenter | Qt::AlignVCenter));

    // Typing over the cell, in the module's notation; Enter keeps it and moves to the next cell.
    table->setFocus();
    table->setCurrentIndex(grid.model()->index(1, limite));
    typeInto(table, QStringLiteral("4500,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(judged.toDouble(), 4500.5);
    EXPECT_EQ(cache.currentRow(), 1);
    // Enter moved to the next cell of the same row, so the edit is stored but the row is not
    // posted yet.
    EXPECT_EQ(cache.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(cache.fieldByName(QStringLiteral("LIMITE_CREDITO")).asFloat(), 4500.5);
    EXPECT_EQ(table->currentIndex().column(), limite + 1);

    // A refused value is told and the cell keeps its value; an emptied cell is null.
    table->setCurrentIndex(grid.model()->index(1, limite));
    typeInto(table, QStringLiteral("500000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.first().text, QStringLiteral("Limite demais."));
    EXPECT_EQ(cache.fieldByName(QStringLiteral("LIMITE_CREDITO")).asFloat(), 4500.5);
    table->setCurrentIndex(grid.model()->index(1, limite));
    QTest::keyClick(table, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The editor shows the bare number, 4500,5, without the thousands separator and the fixed two
    // decimals of the cell's mask.
    EXPECT_EQ(editor->text(), QStringLiteral("4500,5"));
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(cache.fieldByName(QStringLiteral("LIMITE_CREDITO")).isNull());

    // From the row's last cell Enter goes to the next row's first editable cell, posting the row.
    table->setCurrentIndex(grid.model()->index(1, grid.model()->columnCount() - 1));
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(table->currentIndex(), grid.model()->index(2, limite));
    EXPECT_EQ(cache.currentRow(), 2);
    EXPECT_EQ(cache.state(), dataset::DataSetState::Browse);
    // The row is already posted, so this takes back the pending updates instead of cancelling an
    // edit.
    cache.cancelUpdates();
}

// Grid cells draw their text themselves, shaped once and kept: they must look exactly as the
// style draws an item, whatever the alignment, width, selection or colour, and the second time
// (from what was kept) as the first.
TEST(GridCells, TextLooksAsTheStyleDrawsIt)
{
    struct Case {
        const char *text;
        Qt::Alignment alignment;
        int width;
        bool selected;
        // An invalid colour, written as {}, means that the case sets no text colour.
        QColor colour;
    };
    const Case cases[] = {
        {"CREAM CHEESE LIGHT ZELTA KG", Qt::AlignLeft, 250, false, {}},
        {"1.000,000", Qt::AlignRight, 70, false, {}},
        {"1,000", Qt::AlignHCenter, 100, true, {}},
        {"CORAÇÃO BOVINO TEMPERADO VALE VERDE KG", Qt::AlignLeft, 120, false, {}},
        {"-1.671.587,53", Qt::AlignRight, 90, false, Qt::red},
        {"SUPERBOM VILA NOVA", Qt::AlignLeft, 150, true, QColor(0x80, 0, 0x80)},
    };
    QStandardItemModel model(1, 1);
    QTableView view;
    view.setModel(&model);
    framework::TextCellDelegate ours;
    QStyledItemDelegate styles;
    for (const Case &c : cases) {
        // The model starts without an item, so the first case creates it and the later ones reuse
        // it. That is why text, alignment and foreground are all set again for each case.
        QStandardItem *item = model.item(0, 0) ? model.item(0, 0) : new QStandardItem;
        item->setText(QString::fromUtf8(c.text));
        item->setTextAlignment(c.alignment | Qt::AlignVCenter);
        item->setForeground(c.colour.isValid() ? QBrush(c.colour) : QBrush());
        model.setItem(0, 0, item);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        option.rect = QRect(0, 0, c.width, 22);
        option.textElideMode = Qt::ElideRight;
        option.showDecorationSelected = true; // as tables give it
        option.state |= QStyle::State_Active | (c.selected ? QStyle::State_Selected : QStyle::State_None);
        const auto drawn = [&](const QAbstractItemDelegate &delegate) {
            // Both delegates paint on the same white image with the same option, so any difference
            // comes from the text drawing alone.
            QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0, 0));
            return image;
        };
        const QImage expected = drawn(styles);
        EXPECT_EQ(drawn(ours), expected) << c.text;
        // The same cell is painted again, now from the kept shaping, and must not differ by a
        // single pixel.
        EXPECT_EQ(drawn(ours), expected) << c.text << " (kept)";
    }
}

} // namespace
