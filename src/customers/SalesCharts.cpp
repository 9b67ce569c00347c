/*
 * Shows bar charts from database queries on three tab pages, each switching between a caption and
 * its chart. The constructor gives every chart one empty series and two axes; later loads replace
 * only the bars, categories and labels within them. loadPage empties the page through
 * startLoading, then loadMonths or loadProducts reads the query, adds one bar set, fits the value
 * axis, writes the labels and shows the chart. Without a data module a load does nothing, so
 * setDataModule has to come first.
 */
#include "customers/SalesCharts.h"

#include "data/U_DMTelemarketing.h"
#include "dataset/Query.h"
#include "host/U_ZELTA7.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLocale>
#include <QStackedWidget>
#include <QValueAxis>

#include <algorithm>

namespace customers {

namespace {

const QString waiting = QStringLiteral("Aguarde carregando dados...");
const QString noSales = QStringLiteral("Cliente sem pedidos faturados...");
const QString monthlyTitle = QStringLiteral("Faturamento nos últimos 12 meses");

// makePage gives each chart exactly one series, always a bar series; the unchecked cast and
// constFirst depend on that.
QAbstractBarSeries *seriesOf(const QChart *chart)
{
    return static_cast<QAbstractBarSeries *>(chart->series().constFirst());
}
// The orientation must be the one holding the categories: horizontal for the monthly pages,
// vertical for the products. The other one would cast the value axis to the wrong type.
QBarCategoryAxis *categoriesOf(const QChart *chart, Qt::Orientation orientation)
{
    return static_cast<QBarCategoryAxis *>(chart->axes(orientation).constFirst());
}

// A bar's value as the charts write it: two decimals, no thousands separator.
QString barText(qreal value)
{
    // Built once and then reused; 1234.5 is written as "1234,50".
    static const QLocale brazil = [] {
        QLocale locale(QLocale::Portuguese, QLocale::Brazil);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }();
    return brazil.toString(value, 'f', 2);
}

// From zero to a round number above the largest value, with room for the bars' labels.
void fitValues(const QChart *chart, Qt::Orientation orientation, const QList<qreal> &values)
{
    auto *axis = static_cast<QValueAxis *>(chart->axes(orientation).constFirst());
    const qreal largest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
    // A largest value of 200 gives a range up to 230, which applyNiceNumbers then adjusts to round
    // limits. With nothing above zero the range is 0 to 1, so that it does not collapse.
    axis->setRange(0, largest > 0 ? largest * 1.15 : 1);
    axis->applyNiceNumbers();
}

} // namespace

SalesCharts::SalesCharts(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControlGraficos"));
    pages_[FaturamentoValor] = makePage(FaturamentoValor, QStringLiteral("FaturamentoValor"), monthlyTitle);
    pages_[FaturamentoPeso] = makePage(FaturamentoPeso, QStringLiteral("FaturamentoPeso"), monthlyTitle);
    pages_[ProdutosMaisVendidos] =
        makePage(ProdutosMaisVendidos, QStringLiteral("ProdutosMaisVendidos"),
                 QStringLiteral("Produtos mais vendidos para o cliente nos últimos 12 meses em KG"));
    // The tabs go in the order of the enum, because carregaGraficos converts the current tab index
    // straight into a Page.
    addTab(pages_[FaturamentoValor].panel, QStringLiteral("Faturamento / Mês (R$)"));
    addTab(pages_[FaturamentoPeso].panel, QStringLiteral("Faturamento / Mês (KG)"));
    addTab(pages_[ProdutosMaisVendidos].panel, QStringLiteral("Produtos mais vendidos"));
}

SalesCharts::ChartPage SalesCharts::makePage(Page page, const QString &name, const QString &title)
{
    ChartPage p;
    p.panel = new QStackedWidget(this);
    p.panel->setObjectName(QStringLiteral("pnlGrafico") + name);
    p.caption = new QLabel(p.panel);
    p.caption->setObjectName(QStringLiteral("lblGrafico") + name);
    p.caption->setAlignment(Qt::AlignCenter);
    QFont bold = p.caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    p.caption->setFont(bold);

    auto *chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    chart->setAnimationOptions(QChart::NoAnimation);
    const bool horizontal = page == ProdutosMaisVendidos;
    QAbstractBarSeries *series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                            : static_cast<QAbstractBarSeries *>(new QBarSeries);
    chart->addSeries(series); // the bars' values are written by labelBars
    // The labels are separate items that the chart does not lay out with its bars, so they are
    // placed again when the plot area changes, as on a resize.
    connect(chart, &QChart::plotAreaChanged, this, [this, page] { placeLabels(page); });
    auto *categories = new QBarCategoryAxis;
    auto *values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.0f"));
    if (horizontal) {
        categories->setTitleText(QStringLiteral("Produtos"));
        QFont small = categories->labelsFont();
        small.setPointSize(7);
        categories->setLabelsFont(small);
        categories->setTruncateLabels(false); // the product's name and code are the point of the chart
        chart->addAxis(categories, Qt::AlignLeft);
        chart->addAxis(values, Qt::AlignBottom);
    } else {
        chart->addAxis(categories, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
    }
    // An axis can be attached only after both it and the series were added to the chart. Without
    // the attachment the bars would not follow the ranges set in fitValues.
    series->attachAxis(categories);
    series->attachAxis(values);

    // The view takes ownership of the chart, which in turn owns its series and axes.
    p.view = new QChartView(chart, p.panel);
    p.view->setObjectName(QStringLiteral("Chart") + name);
    p.view->setRenderHint(QPainter::Antialiasing);
    // Added first, so the stack shows the caption until showChart turns to the view.
    p.panel->addWidget(p.caption);
    p.panel->addWidget(p.view);
    p.caption->setText(waiting);
    return p;
}

void SalesCharts::carregaGraficos() { loadPage(Page(currentIndex())); }

void SalesCharts::loadPage(Page page)
{
    if (!dataModule_)
        return;
    startLoading(page);
    switch (page) {
    case FaturamentoValor: loadMonths(page, *dataModule_->Q_GraficoFaturamento); break;
    case FaturamentoPeso: loadMonths(page, *dataModule_->Q_GraficoProdutoMes); break;
    case ProdutosMaisVendidos: loadProducts(); break;
    }
}

// The chart hidden and emptied, the waiting caption painted before the statements run.
void SalesCharts::startLoading(Page page)
{
    QChart *c = chart(page);
    // clear also deletes the bar sets, so no pointer to one may be kept between loads.
    seriesOf(c)->clear();
    categoriesOf(c, page == ProdutosMaisVendidos ? Qt::Vertical : Qt::Horizontal)->clear();
    // The labels are not part of the series and would stay on the chart after it is cleared. The
    // list is emptied as well, since placeLabels would otherwise follow deleted pointers.
    qDeleteAll(pages_[page].labels);
    pages_[page].labels.clear();
    showChart(page, false);
    pages_[page].caption->setText(waiting);
    // repaint draws at once, while update would only queue the painting until control is back in
    // the event loop, after the load.
    pages_[page].caption->repaint();
}

// Every month of the calendar is listed (with 0 when nothing was sold); the chart shows once a
// month has sales.
void SalesCharts::loadMonths(Page page, dataset::Query &query)
{
    // Runs ahead of each monthly query; loadProducts opens its query without it.
    dataModule_->Q_ClausulaInGraficos->execSql();
    // The query belongs to the data module and is used again on each load, so it is closed before
    // its parameter changes.
    query.close();
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(F_Empresa_Atual());
    query.open();
    QStringList months;
    QList<qreal> values;
    bool sold = false;
    for (query.first(); !query.eof(); query.next()) {
        const double value = query.fieldByName(QStringLiteral("VALOR")).asFloat();
        months << query.fieldByName(QStringLiteral("LABEL")).asString();
        values << value;
        // One value above 0 is enough; no rows, or nothing but zeros, leave it false.
        sold = sold || value > 0;
    }
    query.close();
    QChart *c = chart(page);
    // Months and values were gathered in the same pass, so bar i belongs to category i.
    categoriesOf(c, Qt::Horizontal)->append(months);
    auto *bars = new QBarSet(QString());
    bars->append(values);
    seriesOf(c)->append(bars);
    fitValues(c, Qt::Vertical, values);
    labelBars(page, values);
    // The chart is filled even when nothing was sold, so barCount and barLabels still answer for
    // the hidden chart.
    showChart(page, sold);
    if (!sold)
        pages_[page].caption->setText(noSales);
}

void SalesCharts::loadProducts()
{
    dataset::Query &query = *dataModule_->Q_GraficoProdutos;
    query.close();
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(F_Empresa_Atual());
    query.open();
    // Leaves the page as startLoading made it, with no bars and the caption in front; only the
    // caption's text changes.
    if (query.isEmpty()) {
        query.close();
        pages_[ProdutosMaisVendidos].caption->setText(noSales);
        return;
    }
    // Heaviest first in the statement; the horizontal chart draws its first category at the bottom.
    QStringList products;
    QList<qreal> weights;
    // Prepending reverses the rows: A, B, C become C, B, A, which puts A at the top. Reading stops
    // at maxProducts, so the rows dropped are the last ones of the statement.
    for (query.first(); !query.eof() && products.size() < maxProducts; query.next()) {
        products.prepend(query.fieldByName(QStringLiteral("DESCRICAO_GRAFICO")).asString());
        weights.prepend(query.fieldByName(QStringLiteral("PESO_GRAFICO")).asFloat());
    }
    query.close();
    QChart *c = chart(ProdutosMaisVendidos);
    categoriesOf(c, Qt::Vertical)->append(products);
    auto *bars = new QBarSet(QString());
    bars->append(weights);
    seriesOf(c)->append(bars);
    fitValues(c, Qt::Horizontal, weights);
    labelBars(ProdutosMaisVendidos, weights);
    showChart(ProdutosMaisVendidos, true);
}

// Called after the bars are added and fitValues has set the range, because the positions come from
// both. Label i must belong to bar i.
void SalesCharts::labelBars(Page page, const QList<qreal> &values)
{
    QChart *c = chart(page);
    for (qreal value : values) {
        auto *label = new QGraphicsSimpleTextItem(barText(value), c);
        label->setZValue(100); // over the bars and the grid
        pages_[page].labels << label;
    }
    placeLabels(page);
}

// Each value just past its bar's end: above a vertical bar, right of a horizontal one.
void SalesCharts::placeLabels(Page page)
{
    QChart *c = chart(page);
    QAbstractBarSeries *series = seriesOf(c);
    const QList<QBarSet *> sets = series->barSets();
    // The plot area can change while a page has no bars, before its first load or after
    // startLoading.
    if (sets.isEmpty())
        return;
    const QBarSet &bars = *sets.constFirst();
    const bool horizontal = page == ProdutosMaisVendidos;
    // Bounded by both counts, since the plot area may change when the bars are there but their
    // labels are not yet.
    for (int i = 0; i < pages_[page].labels.size() && i < bars.count(); ++i) {
        QGraphicsSimpleTextItem *label = pages_[page].labels.at(i);
        const QRectF box = label->boundingRect();
        // A bar lies at its index on the category axis: month 3 with 250 is the point (3, 250),
        // product 3 with 250 is (250, 3).
        const QPointF end = c->mapToPosition(horizontal ? QPointF(bars.at(i), i) : QPointF(i, bars.at(i)), series);
        // setPos places the top left corner. For a bar end at (100, 50) and a label 40 by 12, a
        // vertical bar's label goes to (80, 36) and a horizontal one's to (104, 44).
        label->setPos(horizontal ? QPointF(end.x() + 4, end.y() - box.height() / 2)
                                 : QPointF(end.x() - box.width() / 2, end.y() - box.height() - 2));
    }
}

// Products come in the reversed order that loadProducts builds, from the bottom bar up.
QStringList SalesCharts::barLabels(Page page) const
{
    QStringList texts;
    for (const QGraphicsSimpleTextItem *label : pages_[page].labels)
        texts << label->text();
    return texts;
}

void SalesCharts::showChart(Page page, bool shown)
{
    // The cast gives both branches the common type QWidget *, which the conditional expression
    // needs.
    pages_[page].panel->setCurrentWidget(shown ? static_cast<QWidget *>(pages_[page].view) : pages_[page].caption);
}

// Asks the page's own stack, so it can be true while another tab is in front.
bool SalesCharts::chartShown(Page page) const { return pages_[page].panel->currentWidget() == pages_[page].view; }

QString SalesCharts::caption(Page page) const { return pages_[page].caption->text(); }

QChart *SalesCharts::chart(Page page) const { return pages_[page].view->chart(); }

int SalesCharts::barCount(Page page) const
{
    // No bar set means the page was not loaded yet or found no products. Months with a value of 0
    // are counted.
    const QList<QBarSet *> sets = seriesOf(chart(page))->barSets();
    return sets.isEmpty() ? 0 : int(sets.first()->count());
}

} // namespace customers
