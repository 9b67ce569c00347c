// The console on the large company against the raw fetch of the same queue rows:
//   console_open        creating and showing the console with the first day of the week / the fetch
//   console_kind_click  a click on a kind box refiltering the week / the fetch
// The fetch reads every value of the queue statement the console runs, forward only.
#include "console/ConsoleQueries.h"
#include "console/U_Telemarketing.h"
#include "dataset/Query.h"
#include "host/U_Global_Library.h"
#include "BenchSupport.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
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

// The statement and parameters of the console's last load.
struct QueueStatement {
    QString sql;
    db::Params params;
};
QueueStatement queueStatement;

void rawFetch(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state)
        rows = benchsupport::fetchAll(Global_Library->DBXConnection, queueStatement.sql, queueStatement.params);
    state.counters["rows"] = rows;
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
        std::unique_ptr<TF_Telemarketing> console = showConsole();
        for (const dataset::Param &param : console->Q_Telemarketing->params())
            queueStatement.params.set(param.name(), param.value());
        queueStatement.sql = console::sqlTelemarketing();
        console->close();
    }
    benchmark::RegisterBenchmark("queue_raw_fetch", rawFetch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("console_open", consoleOpen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("console_kind_click", consoleKindClick)->Unit(benchmark::kMillisecond);
    benchsupport::runAndReportRatios({{"console_open", "console_open", "queue_raw_fetch"},
                                      {"console_kind_click", "console_kind_click", "queue_raw_fetch"}});
    delete Global_Library;
    Global_Library = nullptr;
    tmtest::closeConnections();
    return 0;
}
