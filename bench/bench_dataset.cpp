// The dataset chain against hand-made references, on 20 000 queue-like rows of the large company:
//   cache_load_20000   opening a cache over the rows / a raw forward-only fetch of them
//   filter_20000       the console's day-and-kind filter / the same test written as a C++ loop
//   grid_scroll_20000  a page of a grid over 20 000 rows / a page of a grid over 100 rows
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "dataset/TableModel.h"
#include "BenchSupport.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Must select the same rows as the loop in handFilter. Kind A is g % 8 = 0, B is g % 8 = 1 and
// 15/12 is g % 7 = 1, so g leaves 8 or 1 when divided by 56: 358 rows each, 716 of the 20 000.
const QString DayAndKinds = QStringLiteral(" TIPO IN ( 'A' , 'B' ) AND DATA_AGENDA_FILTRO = '15/12/2026'");
// Midnight, because data_agenda_filtro holds whole days; an equality test on data_agenda would
// miss rows, as that column also carries minutes.
const QDateTime FilterDay(QDate(2026, 12, 15), QTime(0, 0));

// Columns and kinds of the agent's weekly queue; 20 000 rows over the week of 14/12/2026.
const char *const CreateQueue = R"(
CREATE TEMP TABLE fila_bench AS
SELECT (ARRAY['A','B','C','N','L','M','X','Z'])[1 + g % 8]::varchar(1) AS tipo,
       (timestamp '2026-12-14' + (g % 7) * interval '1 day' + (g % 540) * interval '1 minute')::timestamp(0) AS data_agenda,
       (timestamp '2026-12-14' + (g % 7) * interval '1 day')::timestamp(0) AS data_agenda_ordenacao,
       lpad((g % 24)::text, 2, '0') || ':' || lpad((g % 60)::text, 2, '0') AS hora_agenda,
       (timestamp '2026-12-10 08:00' + g * interval '17 second')::timestamp(0) AS data_atendimento,
       (g % 40)::numeric AS id_agente_agenda,
       'AGENTE ' || (g % 40) AS nome_agente_agenda,
       g::numeric AS id_agenda_callcenter,
       (100000 + g)::numeric AS codigo_cliente,
       'CLIENTE FANTASIA ' || g AS nome_fantasia,
       'CLIENTE RAZAO SOCIAL LTDA ' || g AS razao_social,
       (g % 40)::numeric AS id_agente_vendas,
       'CONTATO ' || (g % 300) AS nome_contato,
       '(11) 9' || lpad((g * 7919 % 100000000)::text, 8, '0') AS telefone,
       lpad((g % 5000)::text, 8, '0') || '/0001-00' AS cgc_matriz,
       lpad(g::text, 8, '0') || '/0001-' || lpad((g % 100)::text, 2, '0') AS cgc,
       (500000 + g)::numeric AS id_entidade,
       (g % 12)::numeric AS sequencial_regiao_venda,
       (ARRAY['VAREJO','ATACADO','REDE'])[1 + g % 3] AS desc_tipo_cliente,
       'REGIAO ' || (g % 12) AS desc_regiao_venda,
       (ARRAY['SAO PAULO','CAMPINAS','SANTOS','SOROCABA'])[1 + g % 4] AS desc_cidade,
       round((g % 1000) * 137.13, 2)::numeric(15,2) AS limite_credito,
       (timestamp '2026-11-01' + (g % 40) * interval '1 day')::timestamp(0) AS ultima_compra,
       (g % 40)::numeric AS codigo_agente_ultima_compra,
       'AGENTE ' || (g % 40) AS nome_agente_ultima_compra,
       (g % 45)::numeric AS dias_ultima_compra,
       CASE WHEN g % 97 = 0 THEN 'Bloqueado' ELSE 'Ativo' END AS status,
       (g % 2)::numeric(1) AS meu_cliente,
       to_char(timestamp '2026-12-10 08:00' + g * interval '17 second', 'HH24:MI:SS') AS hora_atendimento,
       (timestamp '2026-12-14' + (g % 7) * interval '1 day')::timestamp(0) AS data_agenda_filtro,
       (ARRAY['AG','AT','AG','NH','SV','VR','NH','NH'])[1 + g % 8] AS legenda,
       (g % 50)::numeric AS qtde_agendamento_data,
       (g % 30)::numeric AS falta_atender,
       (g % 20)::numeric AS qtde_atrasados_data,
       (g % 10)::numeric AS qtde_negativados_data
  FROM generate_series(1, 20000) g)";

// One connection, the queue table and two caches over it (all rows, first 100 rows).
struct Setup {
    // The order of these members matters: each is built on one declared above it, and destruction
    // runs backwards, so the connection goes last.
    db::Connection connection;
    dataset::Query query{connection, QStringLiteral("Q_Telemarketing")};
    dataset::Provider provider{query, QStringLiteral("DSP_Telemarketing")};
    dataset::ClientDataSet cds{provider, QStringLiteral("CDS_Telemarketing")};
    dataset::DataSource source{cds, QStringLiteral("DTS_Telemarketing")};
    dataset::Query smallQuery{connection, QStringLiteral("Q_Pequena")};
    dataset::Provider smallProvider{smallQuery, QStringLiteral("DSP_Pequena")};
    dataset::ClientDataSet smallCds{smallProvider, QStringLiteral("CDS_Pequena")};
    dataset::DataSource smallSource{smallCds, QStringLiteral("DTS_Pequena")};

    // Creates the table and opens both caches before any benchmark starts, so none of this is
    // timed and each benchmark finds its data ready, even when a filter runs it alone.
    Setup()
    {
        tmtest::openAdmin(connection, benchsupport::benchDatabase());
        // A temporary table is visible only to the session that created it, so both queries and
        // the raw fetch have to use this same connection.
        connection.execute(QString::fromLatin1(CreateQueue));
        query.setSql(QStringLiteral("SELECT * FROM fila_bench ORDER BY tipo, data_agenda_ordenacao, nome_fantasia"));
        // nome_fantasia differs in every row, which makes the order complete: the small cache
        // holds exactly the first 100 rows of the large one.
        smallQuery.setSql(query.sql() + QStringLiteral(" LIMIT 100"));
        // Attached before the first open, so that the formats are already in place when the grids
        // ask for their texts.
        for (dataset::ClientDataSet *c : {&cds, &smallCds})
            c->afterOpen.attach([](dataset::DataSet &ds) {
                ds.fieldByName(QStringLiteral("LIMITE_CREDITO")).setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
                ds.fieldByName(QStringLiteral("DIAS_ULTIMA_COMPRA")).setDisplayFormat(QStringLiteral(",0"));
            });
        cds.open();
        smallCds.open();
    }
};

Setup *setup = nullptr;

// Takes its statement from the query itself, so the reference keeps reading the same rows in the
// same order if the query changes.
void rawFetch(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state)
        rows = benchsupport::fetchAll(setup->connection, setup->query.sql());
    state.counters["rows"] = rows;
}

// Only open() is timed; closing the previous load happens with the clock stopped. The last pass
// leaves the cache open, as the filter and grid benchmarks need it.
void cacheLoad(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        setup->cds.close();
        state.ResumeTiming();
        setup->cds.open();
    }
    state.counters["rows"] = setup->cds.recordCount();
}

// Walks the cache by row number and needs it unfiltered, or it would test fewer than 20 000 rows.
// The column indexes are looked up once, outside the loop, as hand-written code would do.
void handFilter(benchmark::State &state)
{
    const dataset::ClientDataSet &cds = setup->cds;
    const int tipo = cds.fieldByName(QStringLiteral("TIPO")).index();
    const int day = cds.fieldByName(QStringLiteral("DATA_AGENDA_FILTRO")).index();
    std::vector<int> kept;
    for (auto _ : state) {
        // clear() keeps the vector's capacity, so passes after the first don't pay for growing it
        // again.
        kept.clear();
        for (int row = 0; row < cds.recordCount(); ++row) {
            const QString kind = cds.value(row, tipo).toString();
            // The kind is tested first, so the date is read for only the 5 000 rows of kind A or
            // B.
            if ((kind == u"A" || kind == u"B") && cds.value(row, day).toDateTime() == FilterDay)
                kept.push_back(row);
        }
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["rows"] = double(kept.size());
}

// Each pass first drops the filter untimed, so the timed part goes from no filter to a filtered
// cache instead of setting again what is already set.
void cacheFilter(benchmark::State &state)
{
    dataset::ClientDataSet &cds = setup->cds;
    for (auto _ : state) {
        state.PauseTiming();
        cds.setFiltered(false);
        cds.setFilter(QString());
        state.ResumeTiming();
        cds.setFilter(DayAndKinds);
        cds.setFiltered(true);
    }
    // Read while the filter is on, so that it can be compared with the row count of handFilter.
    state.counters["rows"] = cds.recordCount();
    // The cache is shared: left filtered, it would give the large grid and a later handFilter
    // fewer rows.
    cds.setFiltered(false);
}

// Counts the texts the grid asks for, to show that only the cells on screen are formatted.
class CountingModel : public dataset::TableModel {
public:
    using TableModel::TableModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // A view asks for several roles per cell, such as font and alignment; counting them too
        // would inflate the number of texts.
        if (role == Qt::DisplayRole)
            ++texts;
        return TableModel::data(index, role);
    }
    // Mutable because data() is const in Qt's model interface.
    mutable long texts = 0;
};

// Pages through a grid over the given source, one page per iteration. Both sizes share the window
// size and this code, so a ratio near 1 means that the cost of a page doesn't grow with the number
// of rows.
void gridScroll(benchmark::State &state, dataset::DataSource &source)
{
    CountingModel model(source);
    QTableView view;
    view.setModel(&model);
    view.resize(1200, 800);
    view.show();
    // Lets the view lay itself out first; the scroll bar's page step and maximum depend on its
    // final size.
    QApplication::processEvents();
    QScrollBar *bar = view.verticalScrollBar();
    const int page = qMax(1, bar->pageStep());
    int position = 0;
    long pages = 0;
    // Forgets the texts of the first paint, which belong to no timed page.
    model.texts = 0;
    for (auto _ : state) {
        // Starts again at the top when a full page no longer fits. With a page of 25 and a maximum
        // of 75 the positions are 25, 50, 75, then 0.
        position = position + page > bar->maximum() ? 0 : position + page;
        bar->setValue(position);
        // repaint() draws at once, inside the timed iteration; update() would only queue the
        // drawing for the event loop.
        view.viewport()->repaint();
        ++pages;
    }
    state.counters["texts_per_page"] = double(model.texts) / double(qMax(1L, pages));
    state.counters["rows"] = model.rowCount();
}

void gridScrollLarge(benchmark::State &state) { gridScroll(state, setup->source); }
void gridScrollSmall(benchmark::State &state) { gridScroll(state, setup->smallSource); }

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Needs the QApplication above, and must come before the run because every benchmark reads
    // this pointer.
    setup = new Setup;
    benchmark::RegisterBenchmark("raw_fetch_20000", rawFetch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cache_load_20000", cacheLoad)->Unit(benchmark::kMillisecond);
    // The units only change how the console shows times. Ratios are computed from seconds, so
    // pairs could even differ in unit.
    benchmark::RegisterBenchmark("hand_filter_20000", handFilter)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("cache_filter_20000", cacheFilter)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("grid_scroll_100", gridScrollSmall)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("grid_scroll_20000", gridScrollLarge)->Unit(benchmark::kMicrosecond);
    benchsupport::runAndReportRatios({{"cache_load_20000", "cache_load_20000", "raw_fetch_20000"},
                                      {"filter_20000", "cache_filter_20000", "hand_filter_20000"},
                                      {"grid_scroll_20000", "grid_scroll_20000", "grid_scroll_100"}});
    // Ends the benchmarks' own connection, and the temporary table with it, before the connections
    // of the test support are closed.
    delete setup;
    tmtest::closeConnections();
    return 0;
}
