// The call screen on the large company against the raw fetch of what it reads:
//   attendance_open   from the start of a call to a usable screen (the product grid of the first page
//                     painted with the price consultation of the customer's table loaded), in
//                     "Insert" mode for ANA's busiest customer / every statement that opening ran, in
//                     the same order with the same values, each read to its end, forward only; the
//                     statements of the profile pages, which load just after the first paint, count
//                     in the raw fetch but not in the screen's time
#include "BenchSupport.h"
#include "attendance/U_TelemarketingAtendimento.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Statement {
    QString sql;
    db::Params params;
};
std::vector<Statement> openingStatements;

void startCall()
{
    data::OpenCall &call = data::openCall();
    call = data::OpenCall{};
    db::Connection &session = Global_Library->DBXConnection;
    // ANA's customer with the most orders, outside any chain.
    const double customer = session
                                .scalar(QStringLiteral(
                                    "SELECT p.codigo_cliente FROM zelta_ven.pedido p"
                                    "  JOIN zelta_fin.cliente_representante cr ON cr.codigo_cliente = p.codigo_cliente"
                                    "   AND cr.codigo_representante = 1"
                                    "  JOIN zelta_fin.cliente c ON c.codigo_cliente = p.codigo_cliente AND c.cgc_matriz IS NULL"
                                    " WHERE p.codigo_empresa = 1 GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"))
                                .toDouble();
    call.codigo_cliente = customer;
    call.codigoRepresentante = 1;
    call.codigoEmpresa = 1;
    call.cgc = session.scalar(QStringLiteral("SELECT cgc FROM zelta_fin.cliente WHERE codigo_cliente = :C"),
                              {{QStringLiteral("C"), customer}})
                   .toString();
    call.razao_social_cliente = QStringLiteral("CLIENTE %1").arg(qint64(customer));
    call.inicio_atendimento = F_Data_Servidor();
}

// Tells when a widget was first painted, on the clock of `started`.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget *widget, const QElapsedTimer &started) : started_(started) { widget->installEventFilter(this); }
    qint64 paintedAtNs = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (paintedAtNs < 0 && event->type() == QEvent::Paint)
            paintedAtNs = started_.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer &started_;
};

// The call screen, shown until its product grid has been painted; `seconds` is the time from its
// creation to that paint.
std::unique_ptr<TF_TelemarketingAtendimento> openScreen(double &seconds, bool record = false)
{
    QElapsedTimer started;
    started.start();
    auto screen = std::make_unique<TF_TelemarketingAtendimento>();
    if (record)
        for (dataset::Query *query : screen->DM->findChildren<dataset::Query *>())
            query->beforeOpen.attach([query](dataset::DataSet &) {
                Statement statement{query->sql(), {}};
                for (const dataset::Param &param : query->params())
                    statement.params.set(param.name(), param.value());
                openingStatements.push_back(std::move(statement));
            });
    screen->setQueryState(QStringLiteral("Insert"), 0);
    PaintWatch grid(screen->cxGridConsultaPrecos->table()->viewport(), started);
    screen->show();
    while (grid.paintedAtNs < 0)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    seconds = double(grid.paintedAtNs) / 1e9;
    return screen;
}

void closeScreen(std::unique_ptr<TF_TelemarketingAtendimento> &screen)
{
    screen->atendimentoFinalizado = true;
    screen->close();
    screen.reset();
}

void rawFetch(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const Statement &statement : openingStatements)
            rows += benchsupport::fetchAll(Global_Library->DBXConnection, statement.sql, statement.params);
    }
    state.counters["rows"] = rows;
    state.counters["statements"] = double(openingStatements.size());
}

void attendanceOpen(benchmark::State &state)
{
    int products = 0;
    for (auto _ : state) {
        double seconds = 0;
        std::unique_ptr<TF_TelemarketingAtendimento> screen = openScreen(seconds);
        state.SetIterationTime(seconds);
        screen->concluiAbertura(); // what the screen leaves for after its first paint
        products = screen->DM->CDS_ConsultaPrecos->recordCount();
        closeScreen(screen);
    }
    state.counters["products"] = products;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchsupport::openAgentSession();
    startCall();
    {
        double seconds = 0;
        std::unique_ptr<TF_TelemarketingAtendimento> screen = openScreen(seconds, true);
        screen->concluiAbertura();
        closeScreen(screen);
    }
    benchmark::RegisterBenchmark("attendance_raw_fetch", rawFetch)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("attendance_open", attendanceOpen)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10)
        ->UseManualTime();
    benchsupport::runAndReportRatios({{"attendance_open", "attendance_open", "attendance_raw_fetch"}});
    delete Global_Library;
    Global_Library = nullptr;
    tmtest::closeConnections();
    return 0;
}
