// Many agents at once: N simulated agents, each a process with its own session as the module opens
// it, run the day's cycle of a call through the module's own statements and routines for a bounded
// time, on the large company when it is loaded:
//   queue       the week's queue of the agent's customers (the console's queue statement)
//   start_call  the call record of a customer of that queue
//   order       the new order's header, as the call screen writes it on the first item
//   stage_item  one product staged and written into the order, in its own transaction (five a call)
//   finalize    the order validated by the ERP and closed, the staged items emptied
//   occurrence  the call's direction, the sale's occurrence and the call's end
// It reports the cycles per second, p50/p95 per step, errors by step and deadlocks, then checks on
// the server that every item an agent saw committed is there once and nothing else is, and removes
// what the run wrote.
//
//   load_agents [--agents N] [--seconds S] [--database NAME]
#include "BenchSupport.h"
#include "attendance/OccurrenceRecording.h"
#include "console/CallStart.h"
#include "console/ConsoleQueries.h"
#include "db/Error.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/ItemStaging.h"
#include "support/TestDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int itemsPerCall = 5;
constexpr double saleOccurrence = 1; // "VENDA REALIZADA"
// The rows of the report, in this order. The names must equal those passed to step(), because the
// figures are looked up by name and an unknown one would show a row of zeros. The last one is no
// step of its own: cycle() prints it for the whole call.
const char *const steps[] = {"queue", "start_call", "order", "stage_item", "finalize", "occurrence", "cycle"};

// Looks Global_Library up at each call, so main has to set it before an agent is made.
db::Connection &session() { return Global_Library->DBXConnection; }

// ---------------------------------------------------------------------------------------------
// One agent: prints what happened, a line per event, on its standard output.
//   step NAME MS            a step that ended well, with its time
//   error NAME STATE TEXT   a step that failed (STATE: the server's SQLSTATE)
//   refused TEXT            the ERP's validation refused the order (it stays open)
//   item ORDER PRODUCT QTY  an item the agent saw committed
//   order ORDER CALL        the order and call of a cycle (for the check and the clean-up)

struct Product {
    double key = 0;
    double quantity = 0; // one sales multiple
    double price = 0;
    // Taken from the product's default and sent as the shipping mode both when the item is staged
    // and when it is written.
    QString shipping;
};

// One simulated agent, alone in its process. It draws customers and products at random, runs call
// cycles until the deadline and reports through standard output alone, so the parent knows of its
// work just what is printed.
class Agent {
public:
    // The seed depends on the agent's number: agent 0 gets 17, agent 1 gets 7936, agent 2 gets
    // 15855. Agents thus draw different sequences, and a given agent draws the same one again in
    // the next run.
    Agent(int number, QDateTime until) : until_(std::move(until)), random_(quint32(number * 7919 + 17)) {}

    // The deadline is looked at between cycles, so a cycle that has begun is finished even past
    // it. prepare() runs outside step(): an error there is not caught here, ends the process and
    // is counted by the parent as a failed agent.
    int run()
    {
        prepare();
        while (QDateTime::currentDateTimeUtc() < until_)
            cycle();
        return 0;
    }

private:
    void prepare()
    {
        // The date comes from the server, so the agent's week and the order dates do not depend on
        // this machine's clock.
        const QDate today = F_Data_Servidor().date();
        today_ = today.startOfDay();
        // Qt counts Monday as 1 and Sunday as 7, so this goes back to the week's Monday: Wednesday
        // gives 1 - 3 = -2 days, Monday 0, Sunday -6.
        monday_ = today.addDays(1 - today.dayOfWeek()).startOfDay();
        // A missing sales multiple, or one below 1, becomes 1, so that a quantity built from it is
        // never zero. Products without a positive price are left out, and the list is cut at 2000
        // by lowest key, which makes it the same for all agents.
        db::Cursor c = session().select(QStringLiteral(
            "SELECT p.sequencial_produto, greatest(coalesce(p.multiplo_venda, 1), 1), t.preco, p.forma_expedicao_padrao"
            "  FROM zelta_ven.item_tabela_preco t JOIN zelta_ven.produto p ON p.sequencial_produto = "
            "t.sequencial_produto"
            " WHERE t.sequencial_tabela_preco = 1 AND t.preco > 0 ORDER BY p.sequencial_produto LIMIT 2000"));
        while (c.next())
            products_.push_back(
                {c.value(0).toDouble(), c.value(1).toDouble(), c.value(2).toDouble(), c.value(3).toString()});
    }

    // Runs one step, timing it; a failure is reported and rolled back, and ends the cycle.
    template <typename Work> bool step(const char *name, Work &&work)
    {
        // The clock covers the work alone; the event line is printed after the time has been read.
        QElapsedTimer timer;
        timer.start();
        try {
            work();
        } catch (const db::Error &e) {
            fail(name, e.sqlState(), e.message());
            return false;
        } catch (const std::exception &e) {
            fail(name, {}, QString::fromUtf8(e.what()));
            return false;
        }
        // Nanoseconds become milliseconds with three decimals: 1234567 ns is printed as 1.235.
        print(QStringLiteral("step %1 %2").arg(QLatin1String(name)).arg(double(timer.nsecsElapsed()) / 1e6, 0, 'f', 3));
        return true;
    }

    void fail(const char *name, const QString &state, const QString &text)
    {
        // A failed statement can leave its transaction open, and the session is used again by the
        // next cycle, so it is rolled back first. The check is needed because many steps fail with
        // no transaction open.
        if (session().inTransaction())
            session().rollback();
        // The dash keeps the state in its place when there is none, as the parent splits the line
        // at spaces and reads the third word as the state. simplified() folds line breaks in the
        // server's text, so that one error stays one line.
        print(QStringLiteral("error %1 %2 %3")
                  .arg(QLatin1String(name), state.isEmpty() ? QStringLiteral("-") : state, text.simplified()));
    }

    // The steps are chained with &&, so the first that fails skips the rest of the call. The
    // lambdas share the locals below: queue sets the customer, start_call the call, order the
    // order key, and the later steps read them.
    void cycle()
    {
        QElapsedTimer whole;
        whole.start();
        std::vector<double> customers;
        double customer = 0;
        console::AtendimentoAberto call;
        // Zero means that no header was written. It is replaced when writeHeader returns, so a
        // failed insert leaves it at zero for the report line at the end.
        double order = 0;
        const bool done =
            step("queue",
                 [&] {
                     db::Cursor c = session().select(console::sqlTelemarketing(),
                                                     {{QStringLiteral("MEUS_CLIENTES"), 1},
                                                      {QStringLiteral("P_TIPO_VISUALIZACAO"), QStringLiteral("T")},
                                                      {QStringLiteral("P_DATA_INICIO_SEMANA"), monday_}});
                     const int column = c.columnIndex(QStringLiteral("CODIGO_CLIENTE"));
                     while (c.next())
                         customers.push_back(c.value(column).toDouble());
                     // An empty queue is turned into an error of this step. Without the throw the
                     // next line would index into an empty vector.
                     if (customers.empty())
                         throw db::Error(QStringLiteral("A fila do agente está vazia."));
                     customer = customers[random_.bounded(quint32(customers.size()))];
                 }) &&
            step("start_call",
                 [&] {
                     call = console::gravaAtendimento({customer, 1, 0, QStringLiteral("CONTATO"), {}});
                 }) &&
            step("order", [&] { order = writeHeader(customer); }) && stageItems(order, customer) &&
            step("finalize",
                 [&] {
                     // A refusal is printed, not thrown: the step still counts as done and the
                     // cycle goes on to the occurrence.
                     if (const std::optional<QString> refusal = attendance::F_Valida_Pedido_Fechamento(order))
                         print(QStringLiteral("refused ") + refusal->simplified());
                     // This follows a refusal as well, so that the items of this call are not
                     // still staged when the next one begins.
                     session().execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido i"));
                 }) &&
            step("occurrence", [&] {
                // The call's direction and the occurrence are written together inside emUmPasso;
                // the call is ended after that has returned, once its occurrence is recorded.
                attendance::emUmPasso([&] {
                    attendance::GravaTipoAtendimento(call.idAtendimentoCallcenter, true);
                    attendance::Ocorrencia o;
                    o.idAtendimentoCallcenter = call.idAtendimentoCallcenter;
                    o.idTipoOcorrencia = saleOccurrence;
                    o.codigoEmpresa = F_Empresa_Atual();
                    o.codigoCliente = customer;
                    o.sequencialPedido = order;
                    o.idAgenteVendas = 1;
                    attendance::registrar_ocorrencia(o);
                });
                console::encerraAtendimento(call.idAtendimentoCallcenter);
            });
        // Printed even when a later step failed, because the rows written until then are on the
        // server and the parent can check and remove only what it is told of. If the header failed
        // after call 812 was recorded, the line reads "order 0 812".
        if (order > 0 || call.idAtendimentoCallcenter > 0)
            print(QStringLiteral("order %1 %2").arg(qint64(order)).arg(qint64(call.idAtendimentoCallcenter)));
        // The time of a whole call is reported for complete cycles alone; calls cut short would
        // pull the percentiles down. It includes the work between the steps.
        if (done)
            print(QStringLiteral("step cycle %1").arg(double(whole.nsecsElapsed()) / 1e6, 0, 'f', 3));
    }

    // Draws the key first and uses it as the order number too. The INSERT selects from the
    // customer's row, which supplies the sales region; the remaining columns are fixed values, the
    // server's date and user, and the current company. The key is returned after the insert has
    // succeeded.
    double writeHeader(double customer)
    {
        const double order = F_Proximo_Sequencial(QStringLiteral("ZELTA_VEN.SQ_PEDIDO"));
        session().execute(
            QStringLiteral(
                "INSERT INTO zelta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
                "  codigo_representante, situacao, mercado, tipo_frete, data_emissao, data_chegada, data_criacao,"
                "  sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento, "
                "id_especie_cobranca,"
                "  sequencial_regiao_venda, usuario_digitacao, usuario_criacao, fechado)"
                " SELECT :P::numeric, :P::text, :EMPRESA::numeric, c.codigo_cliente, 1, 'A', 'I', 'C',"
                "        date_trunc('day', zelta.sysdate()), date_trunc('day', zelta.sysdate()), zelta.sysdate(),"
                "        1, 1, 1, 1, c.sequencial_regiao_venda, zelta.usuario(), zelta.usuario(), 0"
                "   FROM zelta_fin.cliente c WHERE c.codigo_cliente = :CLIENTE::numeric"),
            {{QStringLiteral("P"), order},
             {QStringLiteral("EMPRESA"), F_Empresa_Atual()},
             {QStringLiteral("CLIENTE"), customer}});
        return order;
    }

    bool stageItems(double order, double customer)
    {
        // A set keeps the products of one order distinct and hands them out by ascending key, so
        // agents that drew the same products write them in the same order.
        std::set<double> chosen;
        // Repeated draws add nothing to the set, so the loop goes on until it holds five. The
        // second condition ends it when there are fewer products than that: with three in the
        // list, the order gets three.
        while (chosen.size() < size_t(itemsPerCall) && chosen.size() < products_.size())
            chosen.insert(products_[random_.bounded(quint32(products_.size()))].key);
        const orders::ItemWriteStatements sql = orders::itemWriteStatements();
        for (const double key : chosen) {
            // The key was drawn from this same list, so the search finds it and the result can be
            // dereferenced without a check.
            const Product &p = *std::find_if(products_.begin(), products_.end(),
                                             [key](const Product &x) { return x.key == key; });
            // bounded(3) yields 0, 1 or 2, so the quantity is one to three sales multiples: for a
            // multiple of 6 it is 6, 12 or 18.
            const double quantity = p.quantity * (1 + random_.bounded(3));
            const bool ok = step("stage_item", [&] {
                // Staging, writing and reading the key form one transaction for this item. An
                // exception leaves the block before the commit, and step() then reports the
                // failure.
                db::Transaction transaction(session());
                session().execute(sql.stage,
                                  {{QStringLiteral("SEQUENCIAL_PRODUTO"), p.key},
                                   {QStringLiteral("QUANTIDADE"), quantity},
                                   {QStringLiteral("VALOR_UNITARIO"), p.price},
                                   {QStringLiteral("VALOR_TOTAL"), quantity * p.price},
                                   {QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("U")},
                                   {QStringLiteral("OBSERVACAO"), QVariant(QMetaType::fromType<QString>())},
                                   {QStringLiteral("MODO_EMBARQUE"), p.shipping},
                                   {QStringLiteral("ID_CAMPANHA_FIFO"), QVariant(QMetaType::fromType<double>())}});
                // A null that still carries its type, for the numeric parameters that have no
                // value here; the remark uses a null of text type in the same way.
                const QVariant none(QMetaType::fromType<double>());
                session().execute(sql.write, {{QStringLiteral("quantidade"), quantity},
                                              {QStringLiteral("valor_unitario"), p.price},
                                              {QStringLiteral("tipo_unidade_medida"), QStringLiteral("U")},
                                              {QStringLiteral("observacao"), QVariant(QMetaType::fromType<QString>())},
                                              {QStringLiteral("sequencial_pedido"), order},
                                              {QStringLiteral("sequencial_produto"), p.key},
                                              {QStringLiteral("sequencial_tabela_preco"), 1},
                                              {QStringLiteral("codigo_empresa"), F_Empresa_Atual()},
                                              {QStringLiteral("codigo_cliente"), customer},
                                              {QStringLiteral("sequencial_condicao_pagamento"), 1},
                                              {QStringLiteral("data_emissao"), today_},
                                              {QStringLiteral("sequencial_linha"), none},
                                              {QStringLiteral("sequencial_regiao_venda"), none},
                                              {QStringLiteral("codigo_representante"), 1},
                                              {QStringLiteral("sequencial_produto_faturamento"), none},
                                              {QStringLiteral("modo_embarque"), p.shipping},
                                              {QStringLiteral("acrescimo_desconto"), 0},
                                              {QStringLiteral("tipo_acrescimo_desconto"), QStringLiteral("DV")},
                                              {QStringLiteral("peso_minimo_negociado"), none},
                                              {QStringLiteral("valor_unitario_minimo"), none},
                                              {QStringLiteral("id_campanha_fifo"), none}});
                // The key read back is not used, but the statement belongs to the write and counts
                // in its time.
                session().execute(sql.key, {{QStringLiteral("sequencial_pedido"), order},
                                            {QStringLiteral("sequencial_produto"), p.key}});
                // The commit is inside the timed step, so its cost is in the stage_item figures.
                transaction.commit();
            });
            // The rest of the call is given up, while the items before this one stay committed and
            // have already been reported.
            if (!ok)
                return false;
            // Printed after the step came back true, hence after the commit; checkItems relies on
            // that order when it counts an item as lost. The keys are cast to integers because a
            // double such as 1234567 would be formatted as 1.23457e+06, which the parent could not
            // read as a key.
            print(QStringLiteral("item %1 %2 %3").arg(qint64(order)).arg(qint64(p.key)).arg(quantity));
        }
        return true;
    }

    void print(const QString &line)
    {
        std::fputs(qPrintable(line + u'\n'), stdout);
        // Standard output is a pipe here and would be buffered in blocks. Flushing line by line
        // keeps what was reported even if the process dies later.
        std::fflush(stdout);
    }

    // In UTC, as is the time that run() compares it with.
    QDateTime until_;
    QRandomGenerator random_;
    QDateTime today_;
    QDateTime monday_;
    std::vector<Product> products_;
};

// ---------------------------------------------------------------------------------------------
// The run: starts the agents, gathers what they print, reports and checks.

struct StepFigures {
    // One time per step that ended well; failed steps are counted below and do not enter the
    // percentiles.
    std::vector<double> ms;
    int errors = 0;
};

// Takes the values by copy, since it sorts them and the caller's list should keep its order.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Picks the value of the nearest rank, without interpolating. Of ten values, p50 gives 0.5 * 9
    // + 0.5 = 5, the sixth smallest, and p95 gives 9.05, cut to 9, the largest. The minimum keeps
    // the index inside the list.
    return values[size_t(std::min<double>(double(values.size()) - 1, p * double(values.size() - 1) + 0.5))];
}

struct Gathered {
    std::map<QString, StepFigures> steps;
    // Counts equal errors under "step: state text", so that a frequent one takes a single line in
    // the report.
    std::map<QString, int> errorTexts;
    int deadlocks = 0;
    int refused = 0;
    std::map<std::pair<qint64, qint64>, int> items; // (order, product) -> times seen committed
    std::vector<qint64> orders;
    std::vector<qint64> calls;
};

// The counterpart of Agent::print. The first word chooses the event and the size checks guard the
// words read after it; lines of another form are passed over.
void gather(const QString &line, Gathered &g)
{
    const QStringList parts = line.split(u' ');
    if (parts.size() >= 3 && parts[0] == u"step") {
        g.steps[parts[1]].ms.push_back(parts[2].toDouble());
    } else if (parts.size() >= 3 && parts[0] == u"error") {
        ++g.steps[parts[1]].errors;
        // 40P01 is PostgreSQL's SQLSTATE for a detected deadlock. Such an error is counted here
        // and among the errors of its step.
        if (parts[2] == u"40P01")
            ++g.deadlocks;
        ++g.errorTexts[parts[1] + QStringLiteral(": ") + parts.mid(2).join(u' ')];
    } else if (parts[0] == u"refused") {
        ++g.refused;
    } else if (parts.size() >= 4 && parts[0] == u"item") {
        // The quantity is in the line but is not kept: the check compares orders and products.
        ++g.items[{parts[1].toLongLong(), parts[2].toLongLong()}];
    } else if (parts.size() >= 3 && parts[0] == u"order") {
        // A cycle that broke off early reports 0 for what it did not create, and zeros are left
        // out of the lists used for the check and the clean-up.
        if (parts[1].toLongLong() > 0)
            g.orders.push_back(parts[1].toLongLong());
        if (parts[2].toLongLong() > 0)
            g.calls.push_back(parts[2].toLongLong());
    }
}

// Writes the keys as a PostgreSQL array literal, such as {12,15}, which goes to the server as one
// parameter and is cast to numeric[] there. An empty list becomes {}, which matches no row.
QString arrayOf(const std::vector<qint64> &keys)
{
    QStringList text;
    for (const qint64 key : keys)
        text << QString::number(key);
    return u'{' + text.join(u',') + u'}';
}

// Every item an agent saw committed is on the server once; the run's orders hold nothing else.
void checkItems(db::Connection &admin, const Gathered &g)
{
    int lost = 0;
    int duplicated = 0;
    int unexpected = 0;
    std::map<std::pair<qint64, qint64>, int> onServer;
    // Limited to the orders of this run, so items that were in the company before are not taken
    // for unexpected ones.
    db::Cursor c = admin.select(QStringLiteral(
                                    "SELECT sequencial_pedido, sequencial_produto, count(*) FROM zelta_ven.item_pedido"
                                    " WHERE sequencial_pedido = ANY(:P::numeric[]) GROUP BY 1, 2"),
                                {{QStringLiteral("P"), arrayOf(g.orders)}});
    while (c.next())
        onServer[{c.value(0).toLongLong(), c.value(1).toLongLong()}] = c.value(2).toInt();
    // Lost is an item reported as committed with no row on the server. Duplicated covers two
    // cases: several rows for one order and product, or one pair reported more than once.
    for (const auto &[key, seen] : g.items) {
        const auto found = onServer.find(key);
        if (found == onServer.end())
            ++lost;
        else if (found->second > 1 || seen > 1)
            ++duplicated;
    }
    // The opposite direction: rows no agent reported. It adds up rows, not pairs, so an unreported
    // product present twice counts as 2.
    for (const auto &[key, count] : onServer)
        if (!g.items.count(key))
            unexpected += count;
    std::printf(
        "items: %zu committed by the agents, %zu on the server; lost %d, duplicated %d, not committed but present %d\n",
        g.items.size(), onServer.size(), lost, duplicated, unexpected);
}

// What the run wrote goes again: the orders with their items, the calls with their occurrences.
void cleanUp(db::Connection &admin, const Gathered &g)
{
    // One transaction, so that a failure half way does not leave orders without their items or
    // calls without their occurrences. Dependent rows go first: occurrences before their calls,
    // items before their orders.
    db::Transaction transaction(admin);
    const db::Params orders{{QStringLiteral("P"), arrayOf(g.orders)}};
    const db::Params calls{{QStringLiteral("A"), arrayOf(g.calls)}};
    admin.execute(
        QStringLiteral(
            "DELETE FROM zelta_crm.historico_ocorrencia WHERE id_atendimento_callcenter = ANY(:A::numeric[])"),
        calls);
    admin.execute(
        QStringLiteral(
            "DELETE FROM zelta_crm.atendimento_callcenter WHERE id_atendimento_callcenter = ANY(:A::numeric[])"),
        calls);
    admin.execute(QStringLiteral("DELETE FROM zelta_ven.item_pedido WHERE sequencial_pedido = ANY(:P::numeric[])"),
                  orders);
    admin.execute(QStringLiteral("DELETE FROM zelta_ven.pedido WHERE sequencial_pedido = ANY(:P::numeric[])"), orders);
    transaction.commit();
}

int runAll(int agents, int seconds, const QString &database)
{
    // The end is fixed once as a point in time and handed to all agents, so they stop together
    // however long each took to start. With 60 seconds it lies 62 seconds ahead.
    const QDateTime until = QDateTime::currentDateTimeUtc().addSecs(seconds + 2); // 2 s to start them all
    std::vector<std::unique_ptr<QProcess>> processes;
    Gathered g;
    for (int i = 0; i < agents; ++i) {
        auto process = std::make_unique<QProcess>();
        // Keeps error output apart from the event lines, which are parsed; it is shown when an
        // agent fails.
        process->setProcessChannelMode(QProcess::SeparateChannels);
        // Starts this same program again; the --agent option makes main take the agent's branch
        // there.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--agent"), QString::number(i), QStringLiteral("--until"),
                        QString::number(until.toMSecsSinceEpoch()), QStringLiteral("--database"), database});
        processes.push_back(std::move(process));
    }
    QElapsedTimer took;
    took.start();
    int failedAgents = 0;
    for (auto &process : processes) {
        // Waits without a limit. The agents end by themselves at the shared deadline, once their
        // current cycle is over.
        process->waitForFinished(-1);
        for (const QByteArray &line : process->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                gather(QString::fromUtf8(line), g);
        // A crash and a non-zero exit both count as a failed agent. What it printed before that
        // has been gathered already, so its orders are still checked and removed.
        if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
            ++failedAgents;
            std::fprintf(stderr, "agent failed: %s\n", process->readAllStandardError().constData());
        }
    }
    // Runs until the last agent is done, so it includes the start and the cycles that overran the
    // deadline: 120 cycles in 62.5 s are reported as 1.92 per second.
    const double elapsed = double(took.elapsed()) / 1000.0;
    // Looking the name up creates an empty entry when no cycle was completed, which then reads as
    // zero. The reference stays valid while later lookups add entries, as a std::map does not move
    // its elements.
    const StepFigures &cycles = g.steps["cycle"];
    int errors = 0;
    for (const auto &[name, figures] : g.steps)
        errors += figures.errors;
    std::printf("load: %d agents for %d s on %s (%d agents failed to run)\n", agents, seconds, qPrintable(database),
                failedAgents);
    std::printf("cycles %zu, %.2f per second; errors %d; deadlocks %d; orders refused by the validation %d\n",
                cycles.ms.size(), double(cycles.ms.size()) / elapsed, errors, g.deadlocks, g.refused);
    std::printf("%-12s %8s %10s %10s %7s\n", "step", "count", "p50 ms", "p95 ms", "errors");
    // Follows the fixed list and not the map, which would sort the steps by name.
    for (const char *name : steps) {
        const StepFigures &f = g.steps[QString::fromLatin1(name)];
        std::printf("%-12s %8zu %10.1f %10.1f %7d\n", name, f.ms.size(), percentile(f.ms, 0.5), percentile(f.ms, 0.95),
                    f.errors);
    }
    for (const auto &[text, count] : g.errorTexts)
        std::printf("  %dx %s\n", count, qPrintable(text));
    // The check and the clean-up use a connection of their own, opened after all agents have
    // ended, so nothing is still being written when the rows are counted.
    db::Connection admin;
    tmtest::openAdmin(admin, database);
    // The check has to come before the clean-up, which deletes the rows it counts.
    checkItems(admin, g);
    cleanUp(admin, g);
    // The exit code tells whether the agents could run; step errors and the item check are found
    // in the printed report.
    return failedAgents == 0 ? 0 : 1;
}

} // namespace

// Serves both roles: without --agent it is the parent that starts and reports, with it one agent
// with a session of its own. Both settle the database the same way, and the parent passes its
// choice on.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("agents"), QStringLiteral("simulated agents"), QStringLiteral("N"), QStringLiteral("10")});
    parser.addOption(
        {QStringLiteral("seconds"), QStringLiteral("length of the run"), QStringLiteral("S"), QStringLiteral("60")});
    parser.addOption({QStringLiteral("database"), QStringLiteral("database (default: the large company when loaded)"),
                      QStringLiteral("NAME")});
    parser.addOption(
        {QStringLiteral("agent"), QStringLiteral("(internal) run as agent number K"), QStringLiteral("K")});
    parser.addOption(
        {QStringLiteral("until"), QStringLiteral("(internal) end, ms since the epoch"), QStringLiteral("MS")});
    parser.process(app);
    const QString database = parser.isSet(QStringLiteral("database")) ? parser.value(QStringLiteral("database"))
                                                                      : benchsupport::benchDatabase();
    if (parser.isSet(QStringLiteral("agent"))) {
        // Set before the agent is made, since its session() and the module's routines reach the
        // server through this pointer.
        Global_Library = benchsupport::openAgentLibrary(database);
        // The deadline travels as milliseconds since the epoch and is rebuilt in UTC, so it is the
        // same instant the parent fixed. Without --until the value is 0, a time long past, and the
        // agent ends without a cycle.
        Agent agent(parser.value(QStringLiteral("agent")).toInt(),
                    QDateTime::fromMSecsSinceEpoch(parser.value(QStringLiteral("until")).toLongLong(),
                                                   QTimeZone::utc()));
        return agent.run();
    }
    const int result = runAll(parser.value(QStringLiteral("agents")).toInt(),
                              parser.value(QStringLiteral("seconds")).toInt(), database);
    tmtest::closeConnections(); // before the application object goes
    return result;
}
