#pragma once

#include <QList>
#include <QTabWidget>

class QLabel;
class QStackedWidget;
class TDMTelemarketing;

namespace dataset {
class Query;
}

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
QT_END_NAMESPACE

namespace customers {

// The customer's sales of the last twelve months in three chart pages: invoiced value per month,
// invoiced kilograms per month and the products sold most. The customers counted are the ones the
// caller listed under keyed list 19 (the customer, or every store of its chain). A page loads when
// the caller asks (the page shown, or every page); while it loads, or when the customer bought
// nothing, its panel shows a caption instead of the chart.
class SalesCharts : public QTabWidget {
    Q_OBJECT
public:
    enum Page { FaturamentoValor, FaturamentoPeso, ProdutosMaisVendidos };
    static constexpr int maxProducts = 20;

    explicit SalesCharts(QWidget *parent = nullptr);

    // The data module whose chart statements feed the charts.
    void setDataModule(TDMTelemarketing *dataModule) { dataModule_ = dataModule; }

    // Loads the page shown (the profile and the call screen call it when the page turns).
    void carregaGraficos();
    void loadPage(Page page);

    bool chartShown(Page page) const;
    QString caption(Page page) const; // the panel's caption (shown while the chart is hidden)
    QChart *chart(Page page) const;
    int barCount(Page page) const;
    QStringList barLabels(Page page) const; // the value written at each bar, in the bars' order

private:
    struct ChartPage {
        QStackedWidget *panel = nullptr;
        QLabel *caption = nullptr;
        QChartView *view = nullptr;
        QList<QGraphicsSimpleTextItem *> labels; // one per bar, kept at its bar's end
    };
    ChartPage makePage(Page page, const QString &name, const QString &title);
    void startLoading(Page page);
    void loadMonths(Page page, dataset::Query &query);
    void loadProducts();
    void showChart(Page page, bool shown);
    void labelBars(Page page, const QList<qreal> &values);
    void placeLabels(Page page);

    TDMTelemarketing *dataModule_ = nullptr;
    ChartPage pages_[3];
};

} // namespace customers
