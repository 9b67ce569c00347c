// The console on the large company against the raw fetch of the same queue rows:
//   console_open        creating and showing the console with the first day of the week / the fetch
//   console_kind_click  a click on a kind box refiltering the week / the fetch
//   my_sales_month      the sales page reading last month's orders of the agent / the raw fetch of
//                       its statement
// The fetches read every value of the statement the console runs, forward only.
#include "BenchSupport.h"
#include "console/ConsoleQueries.h"
#include "console/MinhasVendasSql.h"
#include "console/SalesPeriod.h"
#include "console/U_Telemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<TF_Telemarketing> showConsole()
{
    auto console = std::make_unique<TF_Telemarketing>();
    F_Telemarketing = console.get();
    console->show();
    QApplication::processEvents(); // the first day painted
    return console;
}

// A statement and the parameters of the console's last load of it.
struct Statement {
    QString sql;
    db::Params params;
};
Statement queueStatement;
Statement salesStatement;

Statement lastLoad(const dataset::Query &query, const QString &sql)
{
    Statement statement{sql, {}};
    for (const dataset::Param &param : query.params())
        statement.params.set(param.name(), param.value());
    return statement;
}

void fetch(benchmark::State &state, const Statement &statement)
{
    int rows = 0;
    for (auto _ : state)
        rows = benchsupport::fetchAll(Global_Library->DBXConnection, statement.sql, statement.params);
    state.counters["rows"] = rows;
}

void rawFetch(benchmark::State &state) { fetch(state, queueStatement); }
void salesRawFetch(benchmark::State &state) { fetch(state, salesStatement); }

// The sales page on last month: the list read, filtered and drawn.
std::unique_ptr<TF_Telemarketing> showSalesPage()
{
    std::unique_ptr<TF_Telemarketing> console = showConsole();
    console->PageControl1->setCurrentWidget(console->TabMinhasVendas);
    const int period = int(console::SalesPeriod::MesPassado);
    console->cmbPeriodo->setCurrentIndex(period);
    emit console->cmbPeriodo->activated(period);
    QApplication::processEvents();
    return console;
}

void mySalesMonth(benchmark::State &state)
{
    std::unique_ptr<TF_Telemarketing> console = showSalesPage();
    for (auto _ : state) {
        console->AbreMinhasVendas();
        QApplication::processEvents();
    }
    state.counters["rows"] = console->CDS_MinhasVendas->recordCount();
    console->close();
}

void consoleOpen(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<TF_Telemarketing> console = showConsole();
        state.PauseTiming();
        console->close();
        console.reset();
        state.ResumeTiming();
    }
}

void consoleKindClick(benchmark::State &state)
{
    std::unique_ptr<TF_Telemarketing> console = showConsole();
    console->TimerConsulta->setInterval(0); // the throttle's wait is not work
    for (auto _ : state) {
        QTest::mouseClick(console->ckbVendas, Qt::LeftButton, {}, QPoint(6, console->ckbVendas->height() / 2));
        while (console->TimerConsulta->isActive())
            QApplication::processEvents();
        QApplication::processEvents();
    }
    console->close();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchsupport::openAgentSession();
    {
        std::unique_ptr<TF_Telemarketing> console = showSalesPage();
        queueStatement = lastLoad(*console->Q_Telemarketing, console::sqlTelemarketing());
        salesStatement = lastLoad(*console->Q_MinhasVendas, console::sqlMinhasVendas());
        console->close();
    }
    benchmark::RegisterBenchmark("queue_raw_fetch", rawFetch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("console_open", consoleOpen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("console_kind_click", consoleKindClick)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sales_raw_fetch", salesRawFetch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("my_sales_month", mySalesMonth)->Unit(benchmark::kMillisecond);
    benchsupport::runAndReportRatios({{"console_open", "console_open", "queue_raw_fetch"},
                                      {"console_kind_click", "console_kind_click", "queue_raw_fetch"},
                                      {"my_sales_month", "my_sales_month", "sales_raw_fetch"}});
    delete Global_Library;
    Global_Library = nullptr;
    tmtest::closeConnections();
    return 0;
}
