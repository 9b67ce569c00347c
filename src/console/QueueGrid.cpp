/*
 * Lays out the queue grid: bands and columns, the count in the footer, the legend images, the row
 * colours and the date display. setupQueueGrid does this once on the given view; the cell style
 * function it leaves behind is then run for the cells and reads the dataset at that time. Columns
 * are tied to the queue's SQL by field name, so a field renamed there must be renamed here too.
 */
#include "console/QueueGrid.h"

#include "console/QueueKinds.h"
#include "console/QueueLegend.h"
#include "dataset/DataSet.h"
#include "dataset/Field.h"
#include "framework/BandedGridView.h"

#include <QHash>
#include <QStyledItemDelegate>
#include <QTableView>

namespace console {

namespace {

// The schedule's day only: its hour has a column of its own.
class DayOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the shown text changes; the value in the model keeps its time. A view does not own the
    // delegate set for a column, so setupQueueGrid makes the table its parent to have it deleted
    // with the table.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        // The day must fill the first ten characters of the locale's text: 05/03/2024 14:30
        // becomes 05/03/2024.
        return QStyledItemDelegate::displayText(value, locale).left(10);
    }
};

} // namespace

// The result holds the indices of the legend, schedule and call bands only; those of the other
// three stay local.
QueueBands setupQueueGrid(framework::BandedGridView &view)
{
    QueueBands bands{};
    bands.legenda = view.addBand(QString(), 24, true);
    view.addColumn(bands.legenda, QStringLiteral("cxGrid2DBBandedTableView1LEGENDA"), QStringLiteral("LEGENDA"), QStringLiteral(" "), 24);

    bands.agendamento = view.addBand(QStringLiteral("Agendamento"), 180);
    view.addColumn(bands.agendamento, QStringLiteral("cxGrid2DBBandedTableView1DATA_AGENDA"), QStringLiteral("DATA_AGENDA"),
                   QStringLiteral("Data"), 80);
    view.addColumn(bands.agendamento, QStringLiteral("cxGrid2DBBandedTableView1HORA_AGENDA"), QStringLiteral("HORA_AGENDA"),
                   QStringLiteral("Hora"), 50);
    view.addColumn(bands.agendamento, QStringLiteral("cxGrid2DBBandedTableView1NOME_AGENTE_AGENDA"),
                   QStringLiteral("NOME_AGENTE_AGENDA"), QStringLiteral("Agente"), 100);

    bands.atendimento = view.addBand(QStringLiteral("Atendimento"), 95);
    view.addColumn(bands.atendimento, QStringLiteral("cxGrid2DBBandedTableView1HORA_ATENDIMENTO"),
                   QStringLiteral("HORA_ATENDIMENTO"), QStringLiteral("Hora"), 95);

    const int cliente = view.addBand(QStringLiteral("Cliente"));
    struct Column {
        int band;
        const char *field;
        const char *caption;
        int width;
    };
    const int ultimaCompra = view.addBand(QStringLiteral("Última Compra"));
    const int cadastro = view.addBand(QStringLiteral("Cadastro"));
    const Column columns[] = {
        {cliente, "CODIGO_CLIENTE", "Cliente", 60},
        {cliente, "NOME_FANTASIA", "Nome Fantasia", 230},
        {cliente, "RAZAO_SOCIAL", "Razão Social", 230},
        {cliente, "CGC", "CNPJ", 115},
        {cliente, "TELEFONE", "Telefone", 105},
        {cliente, "NOME_CONTATO", "Contato", 110},
        {cliente, "LIMITE_CREDITO", "Limite Crédito", 95},
        {ultimaCompra, "ULTIMA_COMPRA", "Data", 75},
        {ultimaCompra, "DIAS_ULTIMA_COMPRA", "Dias", 40},
        {ultimaCompra, "NOME_AGENTE_ULTIMA_COMPRA", "Agente", 110},
        {cadastro, "DESC_TIPO_CLIENTE", "Tipo Cliente", 90},
        {cadastro, "DESC_REGIAO_VENDA", "Região Venda", 110},
        {cadastro, "DESC_CIDADE", "Cidade", 120},
    };
    // The column's object name is the fixed prefix plus the field, as for the columns above.
    // Captions hold accented letters and so are decoded as UTF-8, while the field names are plain
    // ASCII.
    for (const Column &c : columns) {
        const QString field = QString::fromLatin1(c.field);
        view.addColumn(c.band, QStringLiteral("cxGrid2DBBandedTableView1") + field, field, QString::fromUtf8(c.caption),
                       c.width);
    }
    view.setFooterSummary(QStringLiteral("CODIGO_CLIENTE"), framework::GridView::Summary::Count);
    view.setFooterVisible(true);

    QHash<QString, QPixmap> images;
    // These are the six codes that the legenda CASE of sqlTelemarketing can give; a new code there
    // needs an image here.
    for (const char *code : {"AG", "AT", "SV", "VR", "BL", "NH"})
        images.insert(QString::fromLatin1(code), legendImage(QString::fromLatin1(code)));
    view.setImageColumn(QStringLiteral("LEGENDA"), images);

    // The colour comes from the TIPO and STATUS of the cell's row, whatever column is drawn, so a
    // whole row looks alike. If either field is missing from the dataset, the style is left as it
    // came.
    view.setCellStyle([](const framework::GridView::Cell &cell, framework::GridView::CellStyle &style) {
        if (cell.current)
            return; // the focused row keeps the sheet's selection colours
        const dataset::DataSet &queue = cell.dataSet;
        const dataset::Field *tipo = queue.findField(QStringLiteral("TIPO"));
        const dataset::Field *status = queue.findField(QStringLiteral("STATUS"));
        if (tipo && status)
            style.foreground = queueRowColor(queue.value(cell.row, tipo->index()).toString(),
                                             queue.value(cell.row, status->index()).toString());
    });
    view.setStyleSheetName(QStringLiteral("Default2"));
    // Set last: changing the columns gives every column its own delegate again.
    view.table()->setItemDelegateForColumn(view.columnIndex(QStringLiteral("DATA_AGENDA")),
                                           new DayOnlyDelegate(view.table()));
    return bands;
}

} // namespace console
