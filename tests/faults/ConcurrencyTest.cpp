// Two agents at once on the same rows: the same schedule served, the same order's items written,
// the same cut discarded, products staged and keyed lists filled side by side. The second session
// works in a thread of its own (a connection belongs to the thread that opened it), so that it can
// wait for the first one's locks as a second workstation would.

#include "../data/TestData.h"
#include "console/CallStart.h"
#include "db/Error.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/ItemStaging.h"
#include "orders/U_TelemarketingListaCortesProdutos.h"
#include "support/AddedRows.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using tmtest::AddedRows;

// Another agent's session, opened and used in a thread of its own.
class OtherAgent {
public:
    explicit OtherAgent(QString user = QStringLiteral("bruno")) : user_(std::move(user)) {}
    ~OtherAgent() { finish(); }

    // Runs `work` on a new session of the agent; returns once the session is open.
    void start(std::function<void(db::Connection &)> work)
    {
        thread_ = std::thread([this, work = std::move(work)] {
            db::Connection connection;
            try {
                tmtest::openAsModule(connection, user_);
                pid_ = connection.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
                work(connection);
            } catch (const db::Error &e) {
                error_ = e.message();
                pid_ = pid_ ? pid_.load() : -1;
            }
            // As the module does when its screens close: the session's scratch rows go with it.
            try {
                connection.execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido"));
                connection.execute(QStringLiteral("DELETE FROM zelta.clausula_in"));
            } catch (const db::Error &) {
            }
        });
        while (pid_ == 0)
            QThread::msleep(2);
    }
    // Waits until the session waits for a lock another session holds.
    bool waitsForALock() const
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            if (tmtest::admin()
                    .scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = :P::integer AND "
                                           "wait_event_type = 'Lock'"),
                            {{QStringLiteral("P"), pid_.load()}})
                    .toInt() > 0)
                return true;
            QThread::msleep(5);
        }
        return false;
    }
    // Waits for the work to end; the text of the error it raised, empty when none.
    QString finish()
    {
        if (thread_.joinable())
            thread_.join();
        pid_ = 0;
        return error_;
    }

private:
    QString user_;
    std::thread thread_;
    std::atomic<int> pid_{0};
    QString error_;
};

db::Connection &ana() { return tmtest::moduleSession().DBXConnection; }

// One product written into the order as the call screen writes it: staged, included or changed,
// keyed, in the caller's transaction.
void writeItem(db::Connection &c, double order, double product, double quantity)
{
    const orders::ItemWriteStatements sql = orders::itemWriteStatements();
    const QVariant none(QMetaType::fromType<double>());
    const QVariant noText(QMetaType::fromType<QString>());
    c.execute(sql.stage, {{QStringLiteral("SEQUENCIAL_PRODUTO"), product},
                          {QStringLiteral("QUANTIDADE"), quantity},
                          {QStringLiteral("VALOR_UNITARIO"), 10},
                          {QStringLiteral("VALOR_TOTAL"), 10 * quantity},
                          {QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("U")},
                          {QStringLiteral("OBSERVACAO"), noText},
                          {QStringLiteral("MODO_EMBARQUE"), QStringLiteral("U")},
                          {QStringLiteral("ID_CAMPANHA_FIFO"), none}});
    c.execute(sql.write, {{QStringLiteral("quantidade"), quantity},
                          {QStringLiteral("valor_unitario"), 10},
                          {QStringLiteral("tipo_unidade_medida"), QStringLiteral("U")},
                          {QStringLiteral("observacao"), noText},
                          {QStringLiteral("sequencial_pedido"), order},
                          {QStringLiteral("sequencial_produto"), product},
                          {QStringLiteral("sequencial_tabela_preco"), 1},
                          {QStringLiteral("codigo_empresa"), 1},
                          {QStringLiteral("codigo_cliente"), none},
                          {QStringLiteral("sequencial_condicao_pagamento"), 1},
                          {QStringLiteral("data_emissao"), QDate::currentDate().startOfDay()},
                          {QStringLiteral("sequencial_linha"), none},
                          {QStringLiteral("sequencial_regiao_venda"), none},
                          {QStringLiteral("codigo_representante"), 1},
                          {QStringLiteral("sequencial_produto_faturamento"), none},
                          {QStringLiteral("modo_embarque"), QStringLiteral("U")},
                          {QStringLiteral("acrescimo_desconto"), 0},
                          {QStringLiteral("tipo_acrescimo_desconto"), QStringLiteral("DV")},
                          {QStringLiteral("peso_minimo_negociado"), none},
                          {QStringLiteral("valor_unitario_minimo"), none},
                          {QStringLiteral("id_campanha_fifo"), none}});
    c.execute(sql.key, {{QStringLiteral("sequencial_pedido"), order}, {QStringLiteral("sequencial_produto"), product}});
}

class Concurrency : public ::testing::Test {
protected:
    void SetUp() override
    {
        ana().execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido"));
        customer = dmtest::addCustomer(rows);
    }
    void TearDown() override { ana().execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido")); }

    double addProduct()
    {
        const double product = dmtest::addProduct(rows);
        dmtest::addTablePrice(rows, 1, product, 10);
        return product;
    }
    // The order's items on the server: product -> quantity, one entry per row.
    std::vector<std::pair<double, double>> items(double order) const
    {
        std::vector<std::pair<double, double>> found;
        db::Cursor c = tmtest::admin().select(QStringLiteral(
                                                  "SELECT sequencial_produto, quantidade FROM zelta_ven.item_pedido"
                                                  " WHERE sequencial_pedido = :P ORDER BY 1, 2"),
                                              {{QStringLiteral("P"), order}});
        while (c.next())
            found.emplace_back(c.value(0).toDouble(), c.value(1).toDouble());
        return found;
    }

    AddedRows rows;
    double customer = 0;
};

// Both agents write items into the same order at once. Different products: both stay. The same
// product: the second waits for the first, is refused with the ERP's words, keeps nothing of its
// attempt, and its next write changes the one item.
TEST_F(Concurrency, TwoSessionsWritingTheSameOrdersItemsTakeTurns)
{
    const double order = dmtest::addOrder(rows, customer);
    const double mine = addProduct();
    const double shared = addProduct();
    const double theirs = addProduct();
    rows.change(QStringLiteral("SELECT 1"),
                QStringLiteral("DELETE FROM zelta_ven.item_pedido WHERE sequencial_pedido = :P"),
                {{QStringLiteral("P"), order}});
    const QString codigo =
        tmtest::admin()
            .scalar(QStringLiteral("SELECT codigo_produto FROM zelta_ven.produto WHERE sequencial_produto = :P"),
                    {{QStringLiteral("P"), shared}})
            .toString();

    {
        db::Transaction transaction(ana());
        writeItem(ana(), order, mine, 2);
        writeItem(ana(), order, shared, 3);
        OtherAgent bruno;
        QString refusal;
        int stagedAfterRefusal = -1;
        bruno.start([&](db::Connection &c) {
            try {
                db::Transaction other(c);
                writeItem(c, order, shared, 5);
                other.commit();
            } catch (const db::Error &e) {
                refusal = e.message();
            }
            // Nothing of his attempt stays; he goes on with another product.
            stagedAfterRefusal = c.scalar(QStringLiteral("SELECT count(*) FROM zelta_crm.temp_item_pedido")).toInt();
            db::Transaction next(c);
            writeItem(c, order, theirs, 4);
            next.commit();
        });
        EXPECT_TRUE(bruno.waitsForALock());
        transaction.commit();
        EXPECT_EQ(bruno.finish(), QString());
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("O produto %1 já está no pedido ").arg(codigo)))
            << refusal.toStdString();
        EXPECT_EQ(stagedAfterRefusal, 0);
    }
    EXPECT_EQ(items(order), (std::vector<std::pair<double, double>>{{mine, 2}, {shared, 3}, {theirs, 4}}));

    // Now that he sees it, his write changes the one item.
    OtherAgent again;
    again.start([&](db::Connection &c) {
        db::Transaction other(c);
        writeItem(c, order, shared, 5);
        other.commit();
    });
    EXPECT_EQ(again.finish(), QString());
    EXPECT_EQ(items(order), (std::vector<std::pair<double, double>>{{mine, 2}, {shared, 5}, {theirs, 4}}));
}

// Both agents stage the same products and fill the same keyed list at the same moment, neither
// committed yet: nobody waits, and each session sees and changes only its own rows.
TEST_F(Concurrency, ScratchRowsAndKeyedListsOfTwoSessionsNeverMix)
{
    const double first = addProduct();
    const double second = addProduct();
    const auto stage = [&](db::Connection &c, double quantity) {
        for (const double product : {first, second})
            c.execute(QStringLiteral(
                          "INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade) VALUES (:P, :Q)"),
                      {{QStringLiteral("P"), product}, {QStringLiteral("Q"), quantity}});
        c.execute(QStringLiteral("INSERT INTO zelta.clausula_in (chave, numero) VALUES (19, :Q)"),
                  {{QStringLiteral("Q"), quantity}});
    };
    const auto seen = [&](db::Connection &c) {
        return c.scalar(QStringLiteral("SELECT string_agg(quantidade::text, ',' ORDER BY sequencial_produto) FROM "
                                       "zelta_crm.temp_item_pedido"))
                   .toString() +
               u'|' +
               c.scalar(QStringLiteral("SELECT string_agg(numero::text, ',') FROM zelta.clausula_in WHERE chave = 19"))
                   .toString();
    };
    P_Limpa_Clausula_In(19);
    db::Transaction transaction(ana());
    stage(ana(), 3);
    QString brunoSaw;
    int brunoChanged = -1;
    OtherAgent bruno;
    bruno.start([&](db::Connection &c) {
        db::Transaction other(c);
        stage(c, 7);
        brunoSaw = seen(c);
        brunoChanged = c.execute(QStringLiteral("UPDATE zelta_crm.temp_item_pedido SET quantidade = quantidade + 1"));
        c.execute(QStringLiteral("DELETE FROM zelta.clausula_in WHERE chave = 19"));
        other.commit();
    });
    EXPECT_EQ(bruno.finish(), QString());
    EXPECT_EQ(brunoSaw, QStringLiteral("7,7|7"));
    EXPECT_EQ(brunoChanged, 2);
    EXPECT_EQ(seen(ana()), QStringLiteral("3,3|3"));
    transaction.commit();
    EXPECT_EQ(seen(ana()), QStringLiteral("3,3|3"));
    P_Limpa_Clausula_In(19);
}

// Both agents discard the same cut at once: the second waits for the first, then finds it discarded
// and leaves the first stamp alone.
TEST_F(Concurrency, TheSameCutDiscardedAtOnceKeepsTheFirstStamp)
{
    const double order = dmtest::addOrder(rows, customer);
    const double cut = dmtest::addItem(rows, order, addProduct(), {{QStringLiteral("quantidade_corte"), 2}});
    P_Limpa_Clausula_In(19);
    P_Insere_Clausula_In(19, cut);
    db::Transaction transaction(ana());
    EXPECT_EQ(orders::descartaCortesListados(ana()), 1);
    int brunoDiscarded = -1;
    OtherAgent bruno;
    bruno.start([&](db::Connection &c) {
        c.execute(QStringLiteral("INSERT INTO zelta.clausula_in (chave, numero) VALUES (19, :I)"),
                  {{QStringLiteral("I"), cut}});
        brunoDiscarded = orders::descartaCortesListados(c);
    });
    EXPECT_TRUE(bruno.waitsForALock());
    transaction.commit();
    EXPECT_EQ(bruno.finish(), QString());
    EXPECT_EQ(brunoDiscarded, 0);
    EXPECT_EQ(tmtest::admin()
                  .scalar(QStringLiteral(
                              "SELECT usuario_descarte FROM zelta_ven.item_pedido WHERE sequencial_item_pedido = :I"),
                          {{QStringLiteral("I"), cut}})
                  .toString(),
              QStringLiteral("ANA"));
    P_Limpa_Clausula_In(19);
}

// Two agents serving the same customer's schedules from queues read before either call: the one
// who comes second is told who served it and goes on; a schedule the first call settled meanwhile
// leaves the second call without a schedule instead of failing.
TEST_F(Concurrency, TwoAgentsServingTheSameSchedulesBothGoOn)
{
    const QDateTime overdue = F_Data_Servidor().addSecs(-7200);
    const auto addSchedule = [&] {
        const double id = AddedRows::newKey();
        rows.insert(QStringLiteral("zelta_crm.agenda_callcenter"), QStringLiteral("id_agenda_callcenter"),
                    {{QStringLiteral("id_agenda_callcenter"), id},
                     {QStringLiteral("codigo_empresa"), 1},
                     {QStringLiteral("codigo_cliente"), customer},
                     {QStringLiteral("id_agente_vendas"), 1},
                     {QStringLiteral("id_tipo_ocorrencia"), 3},
                     {QStringLiteral("data_agenda"), overdue},
                     {QStringLiteral("data_criacao"), overdue.addDays(-1)}});
        return id;
    };
    const double served = addSchedule();
    const double other = addSchedule();
    rows.change(QStringLiteral("SELECT 1"),
                QStringLiteral("DELETE FROM zelta_crm.atendimento_callcenter WHERE codigo_cliente = :C"),
                {{QStringLiteral("C"), customer}});

    TGlobal_Library *anaSession = Global_Library;
    anaSession->setCompany(1);
    auto brunoSession = std::make_unique<TGlobal_Library>();
    brunoSession->defaultCompany = QStringLiteral("1");
    brunoSession->open(tmtest::agentSettings(QStringLiteral("bruno")));
    struct Restore {
        TGlobal_Library *session;
        ~Restore() { Global_Library = session; }
    } restore{anaSession};

    EXPECT_EQ(console::agenteQueAtendeu(served), std::nullopt);
    console::gravaAtendimento({customer, 1, served, QStringLiteral("JOAO"), {}});

    Global_Library = brunoSession.get();
    EXPECT_EQ(console::agenteQueAtendeu(served).value_or(QString()), QStringLiteral("ANA"));
    EXPECT_NO_THROW(console::gravaAtendimento({customer, 1, served, QStringLiteral("JOAO"), {}}));
    EXPECT_NO_THROW(console::gravaAtendimento({customer, 1, other, QStringLiteral("JOAO"), {}}));

    db::Cursor c = tmtest::admin().select(
        QStringLiteral("SELECT coalesce(id_agenda_callcenter, 0) FROM zelta_crm.atendimento_callcenter"
                       " WHERE codigo_cliente = :C ORDER BY id_atendimento_callcenter"),
        {{QStringLiteral("C"), customer}});
    std::vector<double> calls;
    while (c.next())
        calls.push_back(c.value(0).toDouble());
    // Ana's call settled the other overdue schedule, so Bruno's call on it has none.
    EXPECT_EQ(calls, (std::vector<double>{served, served, 0}));
}

} // namespace
