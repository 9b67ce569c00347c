/*
 * Builds the sample queue screen: a tool button, a banded grid bound to the queue's data source,
 * and the rules that colour its cells. Bands are added first because a column is placed by the
 * band index that addBand returned; the image, check and footer settings then refer to columns by
 * object name. kindColour feeds both the legend squares and the row text, so a change there alters
 * both together.
 */
#include "SampleScreens.h"

#include "framework/GridDelegates.h"
#include "framework/ToolButton.h"

#include <QVBoxLayout>

// The comparison is exact and case-sensitive. A kind outside the four tested here, such as the N
// of customer 106 or an empty text, falls through to black.
QColor kindColour(const QString &kind)
{
    if (kind == QStringLiteral("A"))
        return QColor(0x00, 0x62, 0x00);
    if (kind == QStringLiteral("B"))
        return QColor(0x80, 0x00, 0xFF);
    if (kind == QStringLiteral("L"))
        return QColor(0xC0, 0x96, 0x01);
    if (kind == QStringLiteral("M"))
        return QColor(0x00, 0x00, 0xFF);
    return QColor(Qt::black);
}

SampleQueueForm::SampleQueueForm()
{
    setObjectName(QStringLiteral("F_Amostra_Fila"));
    setWindowTitle(QStringLiteral("Telemarketing"));
    B_Iniciar = addToolButton(QStringLiteral("B_Iniciar"), QStringLiteral("&Iniciar Atendimento"),
                              QStringLiteral("Iniciar o atendimento do cliente"), framework::glyph(framework::Glyph::New));
    B_Iniciar->setFixedWidth(130);

    grid = new framework::BandedGridView(clientArea());
    grid->setObjectName(QStringLiteral("cxGrid2DBBandedTableView1"));
    const int legend = grid->addBand(QString(), 24, true);
    const int customer = grid->addBand(QStringLiteral("Cliente"));
    const int purchase = grid->addBand(QStringLiteral("Última Compra"));
    grid->addColumn(legend, QStringLiteral("colLegenda"), QStringLiteral("LEGENDA"), QStringLiteral(" "), 24);
    grid->addColumn(customer, QStringLiteral("colCodigo"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 60);
    grid->addColumn(customer, QStringLiteral("colNome"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("Nome Fantasia"), 190);
    grid->addColumn(customer, QStringLiteral("colCidade"), QStringLiteral("DESC_CIDADE"), QStringLiteral("Cidade"), 100);
    grid->addColumn(customer, QStringLiteral("colLimite"), QStringLiteral("LIMITE_CREDITO"), QStringLiteral("Limite Crédito"), 110);
    grid->addColumn(purchase, QStringLiteral("colDias"), QStringLiteral("DIAS_ULTIMA_COMPRA"), QStringLiteral("Dias"), 60);
    grid->addColumn(purchase, QStringLiteral("colAtivo"), QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 60);
    grid->setDataSource(queue.source);
    // Pictures are keyed by the value of LEGENDA. The sample's sixth row carries NH, which has no
    // entry here.
    grid->setImageColumn(QStringLiteral("colLegenda"),
                         {{QStringLiteral("AG"), framework::legendSquare(kindColour(QStringLiteral("A")))},
                          {QStringLiteral("AT"), framework::legendSquare(kindColour(QStringLiteral("B")))},
                          {QStringLiteral("SV"), framework::legendSquare(kindColour(QStringLiteral("L")))},
                          {QStringLiteral("VR"), framework::legendSquare(kindColour(QStringLiteral("M")))},
                          {QStringLiteral("BL"), framework::legendSquare(Qt::red)}});
    grid->setCheckColumn(QStringLiteral("colAtivo"), QStringLiteral("S"), QStringLiteral("N"));
    grid->setFooterSummary(QStringLiteral("colCodigo"), framework::GridView::Summary::Count);
    // For the sample rows the sum is 1257068.64, since 1234567.891 is already rounded to
    // 1234567.89 by the query's cast; the count beside it is 6.
    grid->setFooterSummary(QStringLiteral("colLimite"), framework::GridView::Summary::Sum, QStringLiteral("#,###,###,##0.00"));
    grid->setFooterVisible(true);
    // Runs for a single cell but takes the text colour from the whole row's kind and legend, so
    // the cells of a row share it. Both TIPO and LEGENDA must be in the dataset although TIPO is
    // not a column of the grid.
    grid->setCellStyle([](const framework::GridView::Cell &cell, framework::GridView::CellStyle &style) {
        const int kind = cell.dataSet.findField(QStringLiteral("TIPO"))->index();
        const int legend = cell.dataSet.findField(QStringLiteral("LEGENDA"))->index();
        const bool blocked = cell.dataSet.displayText(cell.row, legend) == QStringLiteral("BL");
        // Blocked wins over the kind: customer 105 has kind A, which alone would be green, but its
        // legend BL turns the row red.
        style.foreground = blocked ? QColor(Qt::red) : kindColour(cell.dataSet.displayText(cell.row, kind));
        // Only the days cell gets the yellow background, and only from 30 days up: customer 103
        // with 30 and 105 with 90 get it, 102 with 12 does not. The name is compared without
        // regard to case because the query writes its aliases in lower case.
        if (cell.field.fieldName().compare(QStringLiteral("DIAS_ULTIMA_COMPRA"), Qt::CaseInsensitive) == 0
            && cell.field.dataSet().value(cell.row, cell.field.index()).toInt() > 29)
            style.background = QColor(0xFF, 0xFF, 0xB3);
    });

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(grid);
    resize(720, 320);
}
